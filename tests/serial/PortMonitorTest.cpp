/*
 * Exercises the background monitoring in TComPort over a pseudo-terminal: OnRxChar deliveries of
 * the count of waiting bytes, OnLineLost on hang-up, and how closing, destroying or a throwing
 * handler ends the deliveries. SetUp opens the port on the slave side. Tests write on the master
 * side and then pump the Qt event loop with PumpUntil or PumpFor, so queued deliveries run on the
 * owner's thread.
 */
#include <gtest/gtest.h>
#include <time.h>

#include <QSignalSpy>

#include <memory>
#include <stdexcept>
#include <thread>

#include "support/PtyPair.h"
#include "TComPort.h"
#include "TestSupport.h"

namespace {

// Measures CPU time used by every thread of the process, at millisecond resolution. A busy
// monitoring loop raises CPU time even while the wall clock only waits.
std::chrono::milliseconds ProcessCpuTime() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::seconds(t.tv_sec) +
                                                               std::chrono::nanoseconds(t.tv_nsec));
}

class PortMonitor : public testing::Test {
 protected:
  void SetUp() override {
    // The port is held by pointer so a test can destroy it while a delivery is still queued.
    port = std::make_unique<TComPort>();
    port->SetPort(pty.SlavePath());
    port->OpenPort();
  }

  PtyPair pty;
  std::unique_ptr<TComPort> port;
};

TEST_F(PortMonitor, UnreadBytesAreCountedAgainOnlyWithTheNextByte) {
  QSignalSpy rx(port.get(), &TComPort::OnRxChar);
  pty.WriteMaster("abc");
  // Argument 0 of each delivery is the count of bytes waiting. After "abc" the test waits for a
  // count of 3, then idles 200 ms without reading. More than 3 deliveries would mean the same
  // unread bytes are announced again and again.
  ASSERT_TRUE(PumpUntil([&] { return !rx.isEmpty() && rx.last().at(0).toInt() == 3; }));
  PumpFor(200ms);
  EXPECT_LE(rx.count(), 3) << "deliveries repeat while bytes wait unread";

  const qsizetype before = rx.count();
  pty.WriteMaster("d");
  // A new byte gives a count of 4, the three unread bytes plus "d", and a read then returns all
  // four in order.
  ASSERT_TRUE(PumpUntil([&] { return rx.count() > before && rx.last().at(0).toInt() == 4; }));
  EXPECT_EQ(port->ReadBytes(10), QByteArray("abcd"));
}

TEST_F(PortMonitor, HangUpIsReportedOnceWithoutSpinning) {
  QSignalSpy lost(port.get(), &TComPort::OnLineLost);
  // Closing the master end hangs up the slave that the port has open.
  pty.CloseMaster();
  ASSERT_TRUE(PumpUntil([&] { return !lost.isEmpty(); }));
  EXPECT_TRUE(lost.first().at(0).toString().startsWith("Device disconnected ("))
      << lost.first().at(0).toString().toStdString();

  const auto cpuBefore = ProcessCpuTime();
  PumpFor(300ms);
  // Less than 100 ms of CPU over a 300 ms pump shows the monitor stopped polling the dead line.
  EXPECT_LT(ProcessCpuTime() - cpuBefore, 100ms) << "monitoring spins after the hang-up";
  EXPECT_EQ(lost.count(), 1);
  // After the loss the port still counts as connected until ClosePort, and a write on it fails
  // with ComError::Write.
  EXPECT_TRUE(port->Connected());

  const auto failure = FailureOf([&] { port->WriteBytes("x"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Code(), ComError::Write);

  port->ClosePort();
  EXPECT_FALSE(port->Connected());
  PumpFor(50ms);
  // An explicit close after the hang-up does not report the loss a second time.
  EXPECT_EQ(lost.count(), 1);
}

TEST_F(PortMonitor, ClosingInsideTheHandlerEndsDeliveries) {
  int calls = 0;
  QObject::connect(port.get(), &TComPort::OnRxChar, [&](int) {
    ++calls;
    // Closing from inside the handler stops delivery of "b"; a later OpenPort starts monitoring
    // again.
    port->ClosePort();
  });
  pty.WriteMaster("a");
  ASSERT_TRUE(PumpUntil([&] { return calls >= 1; }));
  EXPECT_FALSE(port->Connected());
  pty.WriteMaster("b");
  PumpFor(100ms);
  EXPECT_EQ(calls, 1);

  port->OpenPort();
  pty.WriteMaster("c");
  ASSERT_TRUE(PumpUntil([&] { return calls >= 2; }));
}

// The monitoring thread needs only a moment to see the bytes and hand the
// delivery over; the owner's thread does not run events meanwhile.
void LetDeliveryQueueUp() {
  // The thread sleeps instead of pumping, so the delivery sits queued without being run.
  std::this_thread::sleep_for(300ms);
}

TEST_F(PortMonitor, ClosingRunsAnAlreadyQueuedDelivery) {
  int calls = 0;
  bool openInside = false;
  int waitingInside = 0;
  QObject::connect(port.get(), &TComPort::OnRxChar, [&](int count) {
    ++calls;
    openInside = port->Connected();
    waitingInside = count;
  });
  pty.WriteMaster("xyz");
  LetDeliveryQueueUp();
  // ClosePort runs the already queued delivery before returning. The handler still sees the port
  // open and all 3 bytes waiting, and the wake-up left behind later delivers nothing.
  port->ClosePort();
  EXPECT_FALSE(port->Connected());
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(openInside);
  EXPECT_EQ(waitingInside, 3);
  PumpFor(100ms);  // the stale wake-up finds nothing to deliver
  EXPECT_EQ(calls, 1);
}

TEST_F(PortMonitor, DestroyingWithAQueuedDeliveryIsSafe) {
  int calls = 0;
  QObject::connect(port.get(), &TComPort::OnRxChar, [&](int) { ++calls; });
  pty.WriteMaster("xyz");
  LetDeliveryQueueUp();
  // Destroying the port while a delivery is queued must drop it; the handler captures the port, so
  // running it would touch a dying object.
  port.reset();
  PumpFor(100ms);
  EXPECT_EQ(calls, 0) << "a handler ran while its port was being destroyed";
}

TEST_F(PortMonitor, FailingHandlerEndsMonitoringQuietly) {
  QSignalSpy lost(port.get(), &TComPort::OnLineLost);
  int calls = 0;
  QObject::connect(port.get(), &TComPort::OnRxChar, [&](int) {
    ++calls;
    // A throwing handler stops further deliveries without raising OnLineLost, and the port stays
    // connected until it is closed and reopened.
    throw std::runtime_error("handler failed");
  });
  pty.WriteMaster("a");
  ASSERT_TRUE(PumpUntil([&] { return calls >= 1; }));
  pty.WriteMaster("b");
  PumpFor(200ms);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(lost.isEmpty());
  EXPECT_TRUE(port->Connected());

  // A reopen starts the monitoring again.
  port->ClosePort();
  port->OpenPort();
  pty.WriteMaster("c");
  ASSERT_TRUE(PumpUntil([&] { return calls >= 2; }));
}

}  // namespace
