/*
 * Tests drive TDeviceLink over a real TComPort. The port is attached either to the simulated
 * recorder on a pty (SimPtyServer) or to a bare pty where the test writes the device's bytes
 * itself. RecordingHost logs the host callbacks and trace lines, and ScriptedPrompts logs what the
 * user would be shown. A TimeSource sped up by kSpeedUp shortens ticks and waits so that resend
 * and give-up paths finish in tens of milliseconds. The LinkAtRealPace tests check the same pauses
 * at real speed. Each fixture declares port before host and link, because host holds a reference
 * to port and link is built from both.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

#include <poll.h>
#include <memory>
#include <optional>
#include <vector>

#include "link/DeviceFrame.h"
#include "link/LinkHost.h"
#include "link/TDeviceLink.h"
#include "link/TimeSource.h"
#include "serial/TComPort.h"
#include "sim/SimPtyServer.h"
#include "support/EventWait.h"
#include "support/FrameBytes.h"
#include "support/PtyPair.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompts.h"

namespace {

using tq7sim::SimDevice;
using tq7sim::SimPtyServer;

// Ten times real pace: a tick is 10 ms, a one-second wait 100 ms.
constexpr int kSpeedUp = 10;

// Stands in for the host. Each callback is logged by name in calls, and trace lines go into trace
// with their colour. Disconnect and LineLost also close the port, so a test can check
// port.Connected() afterwards.
class RecordingHost : public ILinkHost {
 public:
  explicit RecordingHost(TComPort& port) : port_(port) {}
  struct Line {
    QString text;
    QColor colour;
  };
  std::vector<Line> trace;
  QStringList calls;

  void AppendTrace(const QString& line, const QColor& colour) override {
    trace.push_back({line, colour});
  }
  void Disconnect() override {
    calls << QStringLiteral("Disconnect");
    port_.ClosePort();
  }
  void ShowLoggedOut() override { calls << QStringLiteral("ShowLoggedOut"); }
  // Rethrows the stored exception to log its what() text. An exception not derived from
  // std::exception is not caught here and leaves this call.
  void HandleException(std::exception_ptr error) override {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      calls << QStringLiteral("exception: ") + QString::fromUtf8(e.what());
    }
  }
  void LineLost() override {
    calls << QStringLiteral("LineLost");
    port_.ClosePort();
  }

 private:
  TComPort& port_;
};

// Runs WaitUntil with a three-second default. Several tests ignore its result and check the
// outcome with their own EXPECT afterwards, so a timeout shows up as that check failing.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
  return WaitUntil(done, timeoutMs);
}

// The link on a real port, talking to the simulated recorder on a pty.
class LinkOnSimulator : public testing::Test {
 protected:
  // Opens the port on the simulator's slave end and registers handlers for types 1 and 253. The
  // handlers record each dispatched frame, including the reply a wait ends on, as
  // ReplyEndsTheWaitAtOnce expects one dispatched frame after one wait.
  void SetUp() override {
    port.SetPort(QString::fromStdString(sim.SlavePath()));
    port.OpenPort();
    link.SetHandler(1, [this](const QByteArray& p) { dispatched.push_back({1, p}); });
    link.SetHandler(253, [this](const QByteArray& p) { dispatched.push_back({253, p}); });
  }

  // Asks the simulator, inside WithDevice, how many frames of this type the device has taken in.
  // This count is what shows the first send plus any resends.
  std::uint64_t Received(std::uint8_t type) {
    return sim.WithDevice([&](SimDevice& d) { return d.ReceivedCount(type); });
  }
  // Logs in with a 10-tick wait. The simulator answers this password with "T:" and "0000" with
  // "N:", as the first two tests show.
  bool LogIn() { return link.SendFrameWait(1, "6913", 10); }

  SimPtyServer sim;
  TimeSource time{kSpeedUp};
  TComPort port;
  RecordingHost host{port};
  ScriptedPrompts prompts;
  TDeviceLink link{port, host, prompts, time};
  std::vector<ReceivedFrame> dispatched;
};

TEST_F(LinkOnSimulator, ReplyEndsTheWaitAtOnce) {
  ASSERT_TRUE(link.SendFrameWait(1, "6913", 60));
  // Most of the countdown is left: the wait did not sit out its ticks.
  EXPECT_GT(link.ReplyCountdown, 30);
  EXPECT_EQ(link.LastReplyType, 1);
  EXPECT_EQ(link.LastReplyPayload, QByteArray("T:"));
  EXPECT_FALSE(link.Busy);
  // The reply that ended the wait is also passed to the type 1 handler, exactly once.
  ASSERT_EQ(dispatched.size(), 1u);
  EXPECT_EQ(Received(1), 1u);
  EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(LinkOnSimulator, RefusedPasswordIsStillAReply) {
  ASSERT_TRUE(link.SendFrameWait(1, "0000", 10));
  EXPECT_EQ(link.LastReplyPayload, QByteArray("N:"));
}

struct FaultCase {
  const char* name;
  std::function<void(tq7sim::SimFaults&)> set;
  std::uint64_t loginsSent;
  std::size_t loginRepliesDispatched;
};

class LinkFaults : public LinkOnSimulator, public testing::WithParamInterface<FaultCase> {};

// Each case sets one simulator fault before logging in. loginsSent is the first send plus the
// resends the fault forced. The pump gives a late second reply time to be dispatched before the
// dispatch count is compared.
TEST_P(LinkFaults, LoginStillSucceeds) {
  sim.WithDevice([&](SimDevice& d) { GetParam().set(d.Faults()); });
  ASSERT_TRUE(LogIn());
  EXPECT_EQ(link.LastReplyPayload, QByteArray("T:"));
  EXPECT_EQ(Received(1), GetParam().loginsSent);
  PumpUntil([&] { return dispatched.size() >= GetParam().loginRepliesDispatched; }, 300);
  EXPECT_EQ(dispatched.size(), GetParam().loginRepliesDispatched);
  EXPECT_TRUE(prompts.shown.isEmpty());
}

// With dropNext = 2 the third send is answered. Three sends is also the number the silent-device
// test sees before the link gives up, so two lost replies is the most a 10-tick login survives.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkFaults,
    testing::Values(FaultCase{"lostReplyIsResent", [](auto& f) { f.dropNext = 1; }, 2, 1},
                    FaultCase{"twoLostRepliesStillInTime", [](auto& f) { f.dropNext = 2; }, 3, 1},
                    FaultCase{"badChecksumIsResent", [](auto& f) { f.corruptNext = 1; }, 2, 1},
                    FaultCase{"splitIntoSingleBytes", [](auto& f) { f.split = true; }, 1, 1},
                    FaultCase{"noiseBeforeFrame", [](auto& f) { f.noise = true; }, 1, 1},
                    // The first reply is held back and arrives with the
                    // reply to the resend: both frames come in one read.
                    FaultCase{"twoFramesInOneRead", [](auto& f) { f.merge = true; }, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The first send and two resends reach the device. Then the user gets a beep and the no-reply
// error, and the host is told to disconnect and then show the logged-out state.
// RecordingHost::Disconnect leaves the port closed.
TEST_F(LinkOnSimulator, SilentDeviceGetsTwoResendsThenTheUserIsTold) {
  sim.WithDevice([](SimDevice& d) { d.Faults().silent = true; });
  EXPECT_FALSE(LogIn());
  EXPECT_EQ(Received(1), 3u);
  EXPECT_EQ(prompts.shown, QStringList({"beep", "error: Brak odpowiedzi z TQ-7"}));
  EXPECT_EQ(host.calls, QStringList({"Disconnect", "ShowLoggedOut"}));
  EXPECT_FALSE(port.Connected());
  EXPECT_FALSE(link.Busy);
}

// At this pace 30 ms is about three ticks, well inside the 60-tick wait. Closing the port then
// must end the wait with false, no prompt and no host call.
TEST_F(LinkOnSimulator, WaitEndsQuietlyWhenThePortIsClosedUnderIt) {
  sim.WithDevice([](SimDevice& d) { d.Faults().silent = true; });
  QTimer::singleShot(30, &port, [this] { port.ClosePort(); });
  EXPECT_FALSE(link.SendFrameWait(1, "6913", 60));
  EXPECT_TRUE(prompts.shown.isEmpty());
  EXPECT_TRUE(host.calls.isEmpty());
}

// The adapter pulled out before the monitoring thread's report arrives:
// the write finds the line gone, the host hears of it once, and the wait on
// the frame ends without a resend or a second message.
TEST_F(LinkOnSimulator, WriteOnAHungUpLineIsTheLineLost) {
  // Trace is switched on, so the empty trace below shows that the failed write was not logged.
  link.ServiceTrace = true;
  // Closing the master end hangs up the pty under the still-open port, so the link's next write
  // fails.
  sim.CloseMaster();
  EXPECT_FALSE(link.SendFrameWait(1, "6913", 10));
  EXPECT_EQ(host.calls, QStringList({"LineLost"}));
  EXPECT_TRUE(host.trace.empty()) << "a frame that never left is not traced";
  EXPECT_TRUE(prompts.shown.isEmpty());
  EXPECT_FALSE(link.Busy);
}

// ServiceTrace stays false here, so neither the login nor the 253 request adds any trace line.
TEST_F(LinkOnSimulator, NoTraceWhenTheBoxIsUnticked) {
  ASSERT_TRUE(LogIn());
  ASSERT_TRUE(link.SendFrameWait(253, "G", 10));
  EXPECT_TRUE(host.trace.empty());
}

// Before LoggedIn and PollEnabled are both set, no 253 request goes out even over 300 ms, which is
// about 30 ticks. Once both are set, the link sends polls by itself.
TEST_F(LinkOnSimulator, StatusIsPolledOnlyWhileLoggedInWithTheDisplayOn) {
  ASSERT_TRUE(LogIn());
  QCoreApplication::processEvents();
  time.RunEvents(300);
  EXPECT_EQ(Received(253), 0u);

  link.Session.LoggedIn = true;
  link.Session.PollEnabled = true;
  PumpUntil([&] { return Received(253) >= 3; });
  ASSERT_GE(Received(253), 3u);
  // The last frame the device logged must match the poll request byte for byte. The reply to it is
  // dispatched with a 10-byte status payload.
  const auto last = sim.WithDevice([](SimDevice& d) { return d.ReceivedLog().back().raw; });
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(last.data()), qsizetype(last.size())),
            Bytes({82, 253, 1, 71, 151}));
  PumpUntil([&] { return !dispatched.empty() && dispatched.back().type == 253; });
  ASSERT_FALSE(dispatched.empty());
  EXPECT_EQ(dispatched.back().payload.size(), 10);

  // After polling is switched off, 100 ms gives any poll already sent time to complete before the
  // count is taken. From then on the count must not move.
  link.Session.PollEnabled = false;
  time.RunEvents(100);
  const auto polls = Received(253);
  time.RunEvents(300);
  EXPECT_EQ(Received(253), polls);
}

// The link on a bare pty where the test plays the device byte by byte.
class LinkOnPty : public testing::Test {
 protected:
  // Only the port is opened. No handlers are registered, so each test sets the ones it checks.
  void SetUp() override {
    port.SetPort(pty.SlavePath());
    port.OpenPort();
  }
  // Delivers what the test wrote without waiting for the port's thread.
  void DeliverNow(int expected) {
    // The test's own slave descriptor shares the port's input queue.
    pollfd readable{pty.Slave(), POLLIN, 0};
    // Polls the slave descriptor in 1 ms steps until the port reports expected bytes queued or 2 s
    // pass. It then hands the link whatever count is queued, in place of the port's own receive
    // notification.
    QDeadlineTimer deadline(2000);
    while (port.QueuedInputCount() < expected && !deadline.hasExpired())
      ::poll(&readable, 1, 1);
    link.ComPortRxChar(port.QueuedInputCount());
  }

  PtyPair pty;
  TimeSource time{kSpeedUp};
  TComPort port;
  RecordingHost host{port};
  ScriptedPrompts prompts;
  TDeviceLink link{port, host, prompts, time};
};

// The reply is written and delivered inside the tick that brings the countdown to zero. The wait
// must accept it rather than resend or report no reply.
TEST_F(LinkOnPty, ReplyInTheTickTheCountdownEndsStillCounts) {
  const QByteArray reply = Reply(1, "T:");
  bool delivered = false;
  QObject::connect(link.Timer(), &QTimer::timeout, &link, [&] {
    if (!delivered && link.Busy && link.ReplyCountdown == 0) {
      delivered = true;
      pty.WriteMaster(reply);
      DeliverNow(reply.size());
    }
  });
  ASSERT_TRUE(link.SendFrameWait(1, "6913", 3));
  EXPECT_TRUE(delivered);
  // Only the first send: no resend followed the last tick.
  EXPECT_EQ(pty.ReadMaster(256, std::chrono::milliseconds(50)), DeviceFrame::Build(1, "6913"));
  EXPECT_TRUE(prompts.shown.isEmpty());
}

// Trace is switched on through the checkbox handler. The reply then arrives in two writes, each
// delivered by hand.
TEST_F(LinkOnPty, TraceShowsEverySendAndEveryReceivedPiece) {
  link.BoxSerwisClick(true);
  link.SendFrame(1, "6913");
  const QByteArray reply = Reply(1, "T:");
  pty.WriteMaster(reply.left(1));
  DeliverNow(1);
  pty.WriteMaster(reply.mid(1));
  DeliverNow(int(reply.size()) - 1);

  // One line per piece, each repeating what came before it.
  ASSERT_EQ(host.trace.size(), 3u);
  // Sent bytes are logged in blue and received ones in red, each as decimal values followed by a
  // space.
  EXPECT_EQ(host.trace[0].text, "TX: 82 1 4 54 57 49 51 42 ");
  EXPECT_EQ(host.trace[0].colour, QColor(0, 0, 255));
  EXPECT_EQ(host.trace[1].text, "RX: 114 ");
  EXPECT_EQ(host.trace[2].text, "RX: 114 1 2 84 58 3 ");
  EXPECT_EQ(host.trace[2].colour, QColor(255, 0, 0));
  EXPECT_EQ(link.LastReplyType, 1);
}

// A type 90 frame arrives on tick 2 and the awaited type 1 reply on tick 5. The 90 is handed to
// its handler without ending the wait, and only the type 1 reply ends it.
TEST_F(LinkOnPty, OtherFramesDuringAWaitAreDispatchedAndTheWaitGoesOn) {
  std::vector<std::uint8_t> seen;
  for (std::uint8_t type : {1, 90}) {
    link.SetHandler(type, [&seen, type](const QByteArray&) { seen.push_back(type); });
  }
  int ticks = 0;
  QObject::connect(link.Timer(), &QTimer::timeout, &link, [&] {
    ++ticks;
    if (ticks == 2)
      pty.WriteMaster(Reply(90, {}));
    if (ticks == 5)
      pty.WriteMaster(Reply(1, "T:"));
  });
  ASSERT_TRUE(link.SendFrameWait(1, "6913", 30));
  EXPECT_GE(ticks, 5);
  EXPECT_EQ(seen, (std::vector<std::uint8_t>{90, 1}));
  EXPECT_EQ(link.LastReplyType, 1);
}

TEST_F(LinkOnPty, FramesFromOneReadAreDispatchedInOrderEvenWhenADispatchLetsEventsRun) {
  std::vector<int> order;
  // The first payload byte numbers each type 91 frame. The handler for frame 0 writes frame 3 and
  // runs events for 50 ms, so frame 3 can be read while frames 1 and 2 are still pending. The
  // order 0, 1, 2, 3 shows that the pending frames go first.
  link.SetHandler(91, [&](const QByteArray& p) {
    order.push_back(p.at(0));
    // Lets more receive events in while this frame is being applied.
    if (p.at(0) == 0) {
      pty.WriteMaster(Reply(91, QByteArray(8, char(3))));
      time.RunEvents(50);
    }
  });
  QByteArray burst;
  for (int i = 0; i < 3; ++i)
    burst += Reply(91, QByteArray(8, char(i)));
  pty.WriteMaster(burst);
  PumpUntil([&] { return order.size() >= 4; });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

// The register's stop request goes out from a handler while a status wait
// runs: the record and the status reply came in one read, and the wait
// still ends with its reply.
TEST_F(LinkOnPty, SendFromAHandlerInsideAWaitLeavesTheWaitIntact) {
  bool busyAfterNestedSend = false;
  link.SetHandler(91, [&](const QByteArray&) {
    link.SendFrame(95, "x");
    // The nested send must leave Busy set, because the outer status wait is still running.
    busyAfterNestedSend = link.Busy;
  });
  int ticks = 0;
  QObject::connect(link.Timer(), &QTimer::timeout, &link, [&] {
    if (++ticks == 2)
      pty.WriteMaster(Reply(91, QByteArray(8, '\1')) + Reply(253, QByteArray(10, '\0')));
  });
  ASSERT_TRUE(link.SendFrameWait(253, "G", 30));
  EXPECT_TRUE(busyAfterNestedSend);
  EXPECT_FALSE(link.Busy);
  EXPECT_EQ(link.LastReplyType, 253);
  EXPECT_EQ(link.LastReplyPayload, QByteArray(10, '\0'));
  // The first ten bytes on the wire are the status request followed by the handler's type 95
  // frame.
  EXPECT_EQ(pty.ReadMaster(10, std::chrono::milliseconds(200)),
            DeviceFrame::Build(253, "G") + Bytes({0x52, 0x5F, 0x01, 0x78, 0x2A}));
  EXPECT_TRUE(prompts.shown.isEmpty());
}

// A download switches the tick off; a wait started then still runs out.
TEST_F(LinkOnPty, WaitRunsOutAlsoWithTheTickSwitchedOff) {
  // With the tick off, the wait still sends three times and reports no reply after 5 ticks. It
  // must leave the timer off, and re-enabling the timer starts it again.
  link.SetTimerEnabled(false);
  EXPECT_FALSE(link.SendFrameWait(96, "x", 5));
  EXPECT_EQ(prompts.shown, QStringList({"beep", "error: Brak odpowiedzi z TQ-7"}));
  EXPECT_EQ(pty.ReadMaster(64, std::chrono::milliseconds(50)).count(DeviceFrame::Build(96, "x")),
            3);
  EXPECT_FALSE(link.Timer()->isActive());
  link.SetTimerEnabled(true);
  EXPECT_TRUE(link.Timer()->isActive());
}

#ifdef QT_NO_DEBUG
// No reply can come inside a dispatch; such a wait is refused at once.
TEST_F(LinkOnPty, WaitStartedInsideADispatchIsRefused) {
  std::optional<bool> result;
  link.SetHandler(91, [&](const QByteArray&) { result = link.SendFrameWait(253, "G", 50); });
  pty.WriteMaster(Reply(91, QByteArray(8, '\1')));
  // result stays empty until the handler has run, so the pump waits for the dispatch itself.
  PumpUntil([&] { return result.has_value(); });
  EXPECT_EQ(result, std::optional<bool>(false));
  EXPECT_TRUE(prompts.shown.isEmpty());
  EXPECT_TRUE(port.Connected());
}
#else
// Starts a reply wait from a frame handler, as no code may.
void WaitInsideADispatch() {
  // Builds its own link so that the whole setup runs inside the death test's child. The final
  // WaitUntil never succeeds and only keeps events running for up to 2 s, giving the frame time to
  // be dispatched.
  PtyPair pty;
  TimeSource time{kSpeedUp};
  TComPort port;
  RecordingHost host{port};
  ScriptedPrompts prompts;
  TDeviceLink link{port, host, prompts, time};
  port.SetPort(pty.SlavePath());
  port.OpenPort();
  link.SetHandler(91, [&](const QByteArray&) { link.SendFrameWait(253, "G", 50); });
  pty.WriteMaster(Reply(91, QByteArray(8, '\1')));
  WaitUntil([] { return false; }, 2000);
}

TEST(LinkInsideADispatch, WaitStopsADebugBuild) {
  // The threadsafe style starts the child by re-running the binary instead of forking a process
  // that already has threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(WaitInsideADispatch(), "inside a dispatch");
}
#endif

// A handful of paths at real pace, so the scaled runs cannot hide a unit slip.
TEST(LinkAtRealPace, PausesLastTheirTime) {
  // A TimeSource with no speed-up. Each pause must last at least its nominal time and less than
  // 1.5 times it plus 20 ms, so 1000 ms must end before 1520 ms.
  const TimeSource realPace;
  const struct {
    int ms;
    std::function<void()> pause;
  } pauses[] = {{1000, [&] { realPace.RunEvents(1000); }},
                {500, [&] { realPace.RunEvents(500); }},
                {10, [&] { realPace.Sleep(10); }}};
  for (const auto& p : pauses) {
    QElapsedTimer clock;
    clock.start();
    p.pause();
    EXPECT_GE(clock.elapsed(), p.ms);
    EXPECT_LT(clock.elapsed(), p.ms * 3 / 2 + 20);
  }
}

TEST(LinkAtRealPace, SilentDeviceIsGivenUpAfterThreeSeconds) {
  SimPtyServer sim;
  sim.WithDevice([](SimDevice& d) { d.Faults().silent = true; });
  const TimeSource realPace;
  TComPort port;
  RecordingHost host{port};
  ScriptedPrompts prompts;
  TDeviceLink link{port, host, prompts, realPace};
  port.SetPort(QString::fromStdString(sim.SlavePath()));
  port.OpenPort();

  QElapsedTimer clock;
  clock.start();
  // A silent device at real pace. The 10-tick login ends after the send and two resends, so the
  // 2900–4000 ms window allows for three one-second waits plus scheduling slack.
  EXPECT_FALSE(link.SendFrameWait(1, "6913", 10));
  EXPECT_GE(clock.elapsed(), 2900);
  EXPECT_LT(clock.elapsed(), 4000);
  EXPECT_EQ(prompts.shown, QStringList({"beep", "error: Brak odpowiedzi z TQ-7"}));
  // The send and its two resends, a second apart.
  const auto sent = sim.WithDevice([](SimDevice& d) { return d.ReceivedLog(); });
  ASSERT_EQ(sent.size(), 3u);
  for (std::size_t i = 1; i < sent.size(); ++i) {
    const auto gap =
        std::chrono::duration_cast<std::chrono::milliseconds>(sent[i].at - sent[i - 1].at);
    EXPECT_GE(gap.count(), 900) << "resend " << i;
    EXPECT_LT(gap.count(), 1400) << "resend " << i;
  }
}

}  // namespace

// The QCoreApplication must exist before any test runs, because the port, the link and the waits
// rely on Qt's timers and event processing.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
