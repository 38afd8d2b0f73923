/*
 * Checks data transfer through TComPort on a pseudo-terminal. It covers announcements of received
 * bytes on the port's own thread, reads limited to what is waiting, and all 256 byte values
 * passing unchanged both ways. It also covers a long write that waits for a reader on the master
 * side and a write that gives up when the line stays full. SetUp opens the port on the slave path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "support/PtyPair.h"
#include "TComPort.h"
#include "TestSupport.h"

namespace {

class PortTransfer : public testing::Test {
 protected:
  void SetUp() override {
    port.SetPort(pty.SlavePath());
    port.OpenPort();
  }

  PtyPair pty;
  TComPort port;
};

QByteArray AllByteValues() {
  QByteArray bytes;
  for (int i = 0; i < 256; ++i) {
    bytes.append(static_cast<char>(i));
  }
  return bytes;
}

TEST_F(PortTransfer, ReceivedBytesAreAnnouncedOnTheOwnersThread) {
  QByteArray received;
  // Starts far above any count so the first delivery replaces it; a final value of at least 1
  // shows no delivery announced zero bytes.
  int smallest = 1 << 30;
  bool onOwnerThread = true;
  QObject::connect(&port, &TComPort::OnRxChar, [&](int count) {
    smallest = std::min(smallest, count);
    // port.thread() is the thread the QObject belongs to, so every delivery must run there and not
    // on the monitoring thread.
    onOwnerThread = onOwnerThread && QThread::currentThread() == port.thread();
    received += port.ReadBytes(count);
  });
  pty.WriteMaster("hello");
  ASSERT_TRUE(PumpUntil([&] { return received.size() >= 5; }));
  EXPECT_EQ(received, QByteArray("hello"));
  EXPECT_GE(smallest, 1);
  EXPECT_TRUE(onOwnerThread);
}

TEST_F(PortTransfer, ReadReturnsOnlyWhatIsWaiting) {
  pty.WriteMaster("abc");
  ASSERT_TRUE(PumpUntil([&] { return port.QueuedInputCount() == 3; }));
  // Asking for 5 bytes when 3 wait returns just those 3, and the next read returns nothing.
  EXPECT_EQ(port.ReadBytes(5), QByteArray("abc"));
  EXPECT_TRUE(port.ReadBytes(5).isEmpty());
  EXPECT_EQ(port.QueuedInputCount(), 0);
}

TEST_F(PortTransfer, EveryByteValuePassesUnchangedBothWays) {
  const QByteArray bytes = AllByteValues();
  // Any byte the terminal layer changed or swallowed on the way would show as a mismatch in either
  // direction.
  EXPECT_EQ(port.WriteBytes(bytes), bytes.size());
  EXPECT_EQ(pty.ReadMaster(bytes.size(), 5s), bytes);

  QByteArray received;
  QObject::connect(&port, &TComPort::OnRxChar,
                   [&](int count) { received += port.ReadBytes(count); });
  pty.WriteMaster(bytes);
  ASSERT_TRUE(PumpUntil([&] { return received.size() >= bytes.size(); }));
  EXPECT_EQ(received, bytes);
}

TEST_F(PortTransfer, LongWriteWaitsForRoomInTheDriver) {
  QByteArray bytes;
  // The data uses i * 7 + i / 256, so consecutive 256-byte stretches differ and a lost, repeated
  // or misplaced stretch shows.
  for (int i = 0; i < 300000; ++i) {
    bytes.append(static_cast<char>(i * 7 + i / 256));
  }
  QByteArray atMaster;
  // The reader starts before the write, because the write can only finish while the master side is
  // being drained.
  std::thread reader([&] { atMaster = pty.ReadMaster(bytes.size(), 20s); });
  const int written = port.WriteBytes(bytes);
  reader.join();
  EXPECT_EQ(written, bytes.size());
  EXPECT_EQ(atMaster, bytes);
}

TEST_F(PortTransfer, WriteGivesUpWhenTheLineNeverTakesTheBytes) {
  // Fill the line from the test's own descriptor while nobody reads the far end.
  const QByteArray block(4096, 'f');
  // The test writes on the slave descriptor until a write fails. The second round, after a pause,
  // refills any room that freed up in the meantime.
  for (int round = 0; round < 2; ++round) {
    while (write(pty.Slave(), block.constData(), block.size()) > 0) {
    }
    // EAGAIN shows the loop stopped because the line was full, not because of some other error.
    ASSERT_EQ(errno, EAGAIN);
    PumpFor(50ms);
  }
  const auto failure = FailureOf([&] { port.WriteBytes("x"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Code(), ComError::Write);
  // A timed-out write reports ETIMEDOUT and leaves the port connected, so it is not taken as a
  // lost line.
  EXPECT_EQ(failure->SystemError(), ETIMEDOUT);
  EXPECT_TRUE(port.Connected());
}

}  // namespace
