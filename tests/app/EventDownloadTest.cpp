#include <QDate>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTime>

#include <algorithm>

#include "EventRegisterFixture.h"
#include "sim/SimEventHistory.h"

namespace {

using tq7sim::MakeSimHistory;
using tq7sim::SimEventRecord;

using EventDownloadTest = RegisterOnSimulator;

// year 24, code << 4 | month 5, day 6, 10:20:30, 4,25 degrees
SimEventRecord Record(std::uint8_t code, std::uint8_t minute = 20) {
  return {24, static_cast<std::uint8_t>(code << 4 | 5), 6, 10, minute, 30, 4, 25};
}

TEST_F(EventDownloadTest, FullRegisterLandsWholeAndInOrder) {
  SetRecords(MakeSimHistory(4095, 3));
  const auto records = Records();
  LogIn();
  window->ui.trm->setPlainText(QStringLiteral("earlier text"));

  const QDate dayBefore = QDate::currentDate();
  QElapsedTimer clock;
  clock.start();
  window->ui.ButtonPobierz->click();
  // The request leaves about a second (here a tenth) after the press.
  EXPECT_GE(clock.elapsed(), 95);
  EXPECT_LT(clock.elapsed(), 195);
  EXPECT_TRUE(window->ui.trm->toPlainText().isEmpty());
  ExpectControls(WindowState::D, true);
  EXPECT_FALSE(window->Link()->TimerEnabled());
  EXPECT_FALSE(window->Flags().PollEnabled);
  EXPECT_FALSE(window->Flags().HistoryStopped);
  EXPECT_FALSE(window->ui.StatusBar->isVisibleTo(window.get()));
  EXPECT_EQ(window->ui.TempBar->value(), 0);

  ASSERT_TRUE(WaitUntil([this] { return Ended(); }, 60000));
  const QStringList lines = PaneLines();
  const auto expected = LinesOf(records);
  ASSERT_EQ(lines.size(), kHeaderLines + int(expected.size()) + 1);
  const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  EXPECT_TRUE(lines[0] == " Wydruk zdarzeń z dnia :  " + today ||
              lines[0] == " Wydruk zdarzeń z dnia :  " + dayBefore.toString("yyyy-MM-dd"))
      << lines[0].toStdString();
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^ Godzina wydruku zdarzeń : \\d\\d:\\d\\d:\\d\\d$"))
          .match(lines[1])
          .hasMatch())
      << lines[1].toStdString();
  EXPECT_EQ(lines[2], " 4095 zdarzeń w pamięci");
  EXPECT_EQ(lines[3], " " + QString(73, '*'));
  EXPECT_EQ(lines[4], " ");
  for (int line = 0; line < kHeaderLines; ++line)
    EXPECT_EQ(LineColour(line), EventText::Black) << line;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const int line = kHeaderLines + int(i);
    ASSERT_EQ(lines[line], expected[i].text) << line;
    ASSERT_EQ(LineColour(line), expected[i].colour) << line;
  }
  EXPECT_EQ(lines.last(), " Koniec historii");
  EXPECT_EQ(LineColour(int(lines.size()) - 1), expected.back().colour);

  EXPECT_EQ(events->Gauge().Maximum(), 32760);
  EXPECT_EQ(events->Gauge().Progress(), 32760);
  EXPECT_EQ(window->ui.TempBar->maximum(), 32760);
  EXPECT_EQ(window->ui.TempBar->value(), 32760);
  ExpectControls(WindowState::C, false);
  EXPECT_TRUE(window->Link()->TimerEnabled());
  EXPECT_TRUE(window->Flags().PollEnabled);
  EXPECT_TRUE(window->Flags().HistoryStopped);
  EXPECT_TRUE(window->ui.StatusBar->isVisibleTo(window.get()));
  EXPECT_EQ(Received(95), 0u) << "a download that was asked for draws no stop request";
  EXPECT_TRUE(prompts.shown.isEmpty());
  // The status poll runs again.
  const auto polls = Received(253);
  EXPECT_TRUE(WaitUntil([&] { return Received(253) > polls; }));
}

struct SmallCase {
  std::string name;
  std::vector<SimEventRecord> records;
  QString countLine;
  QColor endColour;  // " Koniec historii" takes the last line's colour
};

void PrintTo(const SmallCase& c, std::ostream* os) {
  *os << c.name;
}

class SmallRegisterTest : public RegisterOnSimulator,
                          public testing::WithParamInterface<SmallCase> {};

TEST_P(SmallRegisterTest, HeaderGaugeAndEnd) {
  const SmallCase& c = GetParam();
  SetRecords(c.records);
  LogIn();
  Download();
  const QStringList lines = PaneLines();
  const auto expected = LinesOf(c.records);
  ASSERT_EQ(lines.size(), kHeaderLines + int(expected.size()) + 1);
  EXPECT_EQ(lines[2], c.countLine);
  EXPECT_EQ(LineColour(int(lines.size()) - 1), c.endColour);
  const int length = int(c.records.size()) * kRecordBytes;
  EXPECT_EQ(events->Gauge().Maximum(), length);
  EXPECT_EQ(events->Gauge().Progress(), length);
  // An empty register shows an empty gauge, not a busy one.
  EXPECT_GT(window->ui.TempBar->maximum(), window->ui.TempBar->minimum());
  EXPECT_EQ(window->ui.TempBar->value(), length);
}

INSTANTIATE_TEST_SUITE_P(
    Registers, SmallRegisterTest,
    testing::Values(SmallCase{"Empty", {}, " 0 zdarzeń w pamięci", EventText::Black},
                    SmallCase{"AfterAnAlarm",
                              {Record(4), Record(11, 21)},
                              " 2 zdarzeń w pamięci",
                              EventText::Red},
                    SmallCase{"AfterAnInputThatShowsNoLine",
                              {Record(8), Record(2, 21)},
                              " 2 zdarzeń w pamięci",
                              EventText::DarkGreen}),
    [](const auto& info) { return info.param.name; });

struct StopCase {
  std::string name;
  Qt::MouseButton button;
  bool releaseOnTheButton;
  int sentByTheButton;  // stop requests besides those the records draw
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.name;
}

class StopTest : public RegisterOnSimulator, public testing::WithParamInterface<StopCase> {};

// Mid-stream, the press stops the records being wanted at once: each one
// that still arrives draws its own stop request. Only a click sends one of
// its own and switches the timer on.
TEST_P(StopTest, PressAndClickApart) {
  const StopCase& c = GetParam();
  SetRecords(MakeSimHistory(4095, 5));
  LogIn();
  QPushButton* stop = window->ui.ButtonSTOP;
  stop->click();  // STOP while no download runs: one more request
  ASSERT_TRUE(WaitUntil([&] { return !stop->isEnabled(); })) << "acknowledged";
  ASSERT_EQ(Received(95), 1u);

  window->ui.ButtonPobierz->click();
  ASSERT_TRUE(WaitUntil([&] { return RecordsLanded() >= 300; }, 30000));
  const int before = RecordsLanded();
  QTest::mousePress(stop, c.button, {}, stop->rect().center());
  EXPECT_TRUE(window->Flags().HistoryStopped);
  ExpectControls(WindowState::C, true);
  QTest::mouseRelease(stop, c.button, {},
                      c.releaseOnTheButton ? stop->rect().center() : QPoint(-20, -20));
  EXPECT_EQ(window->Link()->TimerEnabled(), c.sentByTheButton > 0);

  // The device acknowledges; what was still on the line follows.
  ASSERT_TRUE(WaitUntil([&] { return !stop->isEnabled(); }));
  SettleStream();
  const int after = RecordsLanded();
  const std::uint64_t expected = 1u + c.sentByTheButton + (after - before);
  EXPECT_TRUE(WaitUntil([&] { return Received(95) >= expected; }, 2000));
  EXPECT_EQ(Received(95), expected);
  EXPECT_LT(after, 4095);
  EXPECT_FALSE(Ended());
  ExpectControls(WindowState::C, false);
  EXPECT_TRUE(window->Link()->TimerEnabled());
  EXPECT_TRUE(window->Flags().PollEnabled);
  EXPECT_TRUE(prompts.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stops, StopTest,
                         testing::Values(StopCase{"Click", Qt::LeftButton, true, 1},
                                         StopCase{"ReleasedOutside", Qt::LeftButton, false, 0},
                                         StopCase{"RightButton", Qt::RightButton, true, 0}),
                         [](const auto& info) { return info.param.name; });

// A click that waits its turn in the event queue, as a person's does, is
// taken between two reads of the stream, not after its end.
TEST_F(EventDownloadTest, QueuedClickOnStopCutsTheStream) {
  SetRecords(MakeSimHistory(4095, 7));
  LogIn();
  window->ui.ButtonPobierz->click();
  ASSERT_TRUE(WaitUntil([&] { return RecordsLanded() >= 300; }, 30000));
  QPushButton* stop = window->ui.ButtonSTOP;
  const QPointF at = stop->rect().center();
  const QPointF global = stop->mapToGlobal(at);
  QCoreApplication::postEvent(stop, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                    Qt::LeftButton, Qt::LeftButton, {}));
  QCoreApplication::postEvent(stop, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                    Qt::LeftButton, Qt::NoButton, {}));
  ASSERT_TRUE(WaitUntil([&] { return window->Flags().HistoryStopped && !stop->isEnabled(); }));
  SettleStream();
  EXPECT_FALSE(Ended());
  EXPECT_LT(RecordsLanded(), 4095);
  EXPECT_GE(Received(95), 1u);
}

TEST_F(EventDownloadTest, RecordsNobodyAskedForEachDrawAStopRequest) {
  SetRecords(MakeSimHistory(5, 1));
  LogIn();
  Faults([](auto& f) { f.unaskedRecords = 3; });
  ASSERT_TRUE(WaitUntil([&] { return Received(95) >= 3 && !window->ui.ButtonSTOP->isEnabled(); }));
  RunFor(200);
  EXPECT_EQ(Received(95), 3u);
  EXPECT_EQ(PaneLines().size(), 3);
  EXPECT_TRUE(window->ui.ButtonPobierz->isEnabled());
  EXPECT_TRUE(prompts.shown.isEmpty());
}

// The status poll's reply and a record come in one read; the record's stop
// request goes out before the reply is applied, and the poll's wait still
// ends on that reply, without a resend.
TEST_F(EventDownloadTest, RecordAndStatusReplyInOneReadDuringAWait) {
  SetRecords(MakeSimHistory(5, 1));
  LogIn();
  window->ui.BoxSerwis->setChecked(true);
  // The record is held back and written with the next reply; after that
  // one write the device holds nothing back any more.
  OnSimTrace([this](tq7sim::SimTraceDirection direction, std::span<const std::uint8_t> bytes) {
    if (direction == tq7sim::SimTraceDirection::kSent && bytes.size() > 2 && bytes[1] == 91)
      sim.WithDevice([](tq7sim::SimDevice& d) { d.Faults().merge = false; });
  });
  Faults([](auto& f) {
    f.merge = true;
    f.unaskedRecords = 1;
  });
  ASSERT_TRUE(WaitUntil([&] { return Received(95) >= 1; }));
  const auto polls = Received(253);
  ASSERT_TRUE(WaitUntil([&] { return Received(253) >= polls + 3; }));

  const QStringList lines = PaneLines();
  const auto both = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
    return line.startsWith("RX: 114 91 8 ") && line.contains(" 114 253 10 ");
  });
  ASSERT_NE(both, lines.end()) << "one read held the record and the reply";
  EXPECT_TRUE(std::find(both, lines.end(), "TX: 82 95 1 120 42 ") != lines.end());
  // Every poll that reached the device was traced: none was resent.
  const auto tracedPolls = lines.count("TX: 82 253 1 71 151 ");
  EXPECT_LE(Received(253), std::uint64_t(tracedPolls));
  const auto log = sim.WithDevice([](tq7sim::SimDevice& d) { return d.ReceivedLog(); });
  const auto stopRequest =
      std::find_if(log.begin(), log.end(), [](auto& f) { return f.type == 95; });
  ASSERT_NE(stopRequest, log.begin());
  EXPECT_EQ(std::prev(stopRequest)->type, 253);
  EXPECT_TRUE(prompts.shown.isEmpty());
  EXPECT_TRUE(window->Flags().LoggedIn);
}

// CLR is off while a download runs; a STOP press brings it back while the
// records still on the line keep arriving.
TEST_F(EventDownloadTest, ClrWhileRecordsStillArriveEmptiesThePaneAndTheGauge) {
  SetRecords(MakeSimHistory(4095, 6));
  LogIn();
  window->ui.ButtonPobierz->click();
  EXPECT_FALSE(window->ui.ButtonCLR->isEnabled());
  ASSERT_TRUE(WaitUntil([&] { return RecordsLanded() >= 200; }, 30000));
  QPushButton* stop = window->ui.ButtonSTOP;
  QTest::mousePress(stop, Qt::LeftButton, {}, stop->rect().center());
  QTest::mouseRelease(stop, Qt::LeftButton, {}, QPoint(-20, -20));
  ASSERT_TRUE(window->ui.ButtonCLR->isEnabled());
  window->ui.ButtonCLR->click();
  EXPECT_TRUE(window->ui.trm->toPlainText().isEmpty());
  EXPECT_EQ(events->Gauge().Progress(), 0);
  EXPECT_EQ(events->Gauge().Maximum(), 32760) << "the maximum stays";
  EXPECT_EQ(window->ui.TempBar->value(), 0);

  // A record that comes later is still shown and counted.
  ASSERT_TRUE(WaitUntil([&] { return !stop->isEnabled(); }));
  SettleStream();
  window->ui.ButtonCLR->click();
  const tq7sim::Bytes late = {24, 0x43, 5, 14, 7, 9, 23, 5};
  sim.WithDevice([&](tq7sim::SimDevice& d) { d.Send(91, late, tq7sim::SimClock::now()); });
  ASSERT_TRUE(WaitUntil([&] { return RecordsLanded() == 1; }));
  EXPECT_EQ(PaneLines(),
            QStringList({" 2024-03-05  14:07:09       Zapis cykliczny temperatury   23,5"}));
}

TEST_F(EventDownloadTest, ClearingTheRegisterAskedNoSendsNothing) {
  SetRecords(MakeSimHistory(12, 1));
  LogIn();
  Download();
  const QStringList lines = PaneLines();
  prompts.warningAnswers = {false};
  window->ui.ButtonKasuj->click();
  ASSERT_TRUE(WaitUntil([&] { return prompts.shown.size() >= 2; }));
  RunFor(100);
  EXPECT_EQ(prompts.shown, QStringList({"beep", "warning: Czy skasować rejestr zdarzeń ?"}));
  EXPECT_EQ(Received(96), 0u);
  EXPECT_EQ(Records().size(), 12u);
  EXPECT_EQ(PaneLines(), lines);
}

TEST_F(EventDownloadTest, ClearingTheRegisterAskedYesEmptiesTheDevice) {
  SetRecords(MakeSimHistory(12, 1));
  LogIn();
  Download();
  const QStringList lines = PaneLines();
  prompts.warningAnswers = {true};
  window->ui.ButtonKasuj->click();
  ASSERT_TRUE(WaitUntil([&] { return prompts.shown.size() >= 3; }));
  EXPECT_EQ(prompts.shown, QStringList({"beep", "warning: Czy skasować rejestr zdarzeń ?",
                                        "information: Rejestr zdarzeń skasowany"}));
  EXPECT_EQ(Received(96), 1u);
  EXPECT_TRUE(Records().empty());
  EXPECT_EQ(PaneLines(), lines) << "the pane keeps its lines";
  ExpectControls(WindowState::C, false);
}

// A STOP pressed but released outside leaves the timer off with KASUJ
// enabled: the clear request's wait must count down all the same.
TEST_F(EventDownloadTest, ClearWaitRunsDownWithTheTimerOff) {
  LogIn();
  // A download the device takes but never answers.
  Faults([](auto& f) { f.silent = true; });
  window->ui.ButtonPobierz->click();
  ASSERT_TRUE(WaitUntil([&] {
    return sim.WithDevice(
        [](tq7sim::SimDevice& d) { return d.ReceivedCount(93) == 1 && !d.StreamPending(); });
  }));
  QPushButton* stop = window->ui.ButtonSTOP;
  QTest::mousePress(stop, Qt::LeftButton, {}, stop->rect().center());
  QTest::mouseRelease(stop, Qt::LeftButton, {}, QPoint(-20, -20));
  ASSERT_FALSE(window->Link()->TimerEnabled());
  ASSERT_TRUE(window->ui.ButtonKasuj->isEnabled());

  // The first clear request goes unanswered; its resend is answered.
  Faults([](auto& f) {
    f.silent = false;
    f.dropNext = 1;
  });
  prompts.warningAnswers = {true};
  QElapsedTimer clock;
  clock.start();
  window->ui.ButtonKasuj->click();
  const qint64 elapsed = clock.elapsed();
  // One wait of 110 ticks: 11 s at real pace.
  EXPECT_GE(elapsed, 1000);
  EXPECT_LT(elapsed, 2000);
  EXPECT_EQ(prompts.shown, QStringList({"beep", "warning: Czy skasować rejestr zdarzeń ?",
                                        "information: Rejestr zdarzeń skasowany"}));
  EXPECT_EQ(Received(96), 2u);
  EXPECT_FALSE(window->Link()->TimerEnabled()) << "KASUJ leaves the timer as it was";
}

// A press on POBIERZ while the status poll waits for its reply is carried
// out once the reply is in, not lost.
TEST_F(EventDownloadTest, DownloadPressedDuringAStatusPollFollowsIt) {
  SetRecords(MakeSimHistory(20, 1));
  LogIn();
  Faults([](auto& f) { f.delay = std::chrono::milliseconds(30); });
  bool pressedInsidePoll = false;
  WhenSeen press([&] { return window->Link()->PollRunning(); },
                 [&] {
                   window->ui.ButtonPobierz->click();
                   pressedInsidePoll = window->Link()->PollRunning();
                 });
  ASSERT_TRUE(WaitUntil([&] { return press.acted; }));
  EXPECT_TRUE(pressedInsidePoll);
  ASSERT_TRUE(WaitUntil([this] { return Ended(); }, 10000));
  EXPECT_EQ(Received(93), 1u);
  EXPECT_EQ(PaneLines().size(), kHeaderLines + int(LinesOf(Records()).size()) + 1);
}

TEST_F(EventDownloadTest, ShortFramesAreNotReadPastTheirEnd) {
  LogIn();
  const auto send = [this](std::uint8_t type, tq7sim::Bytes payload) {
    sim.WithDevice([&](tq7sim::SimDevice& d) { d.Send(type, payload, tq7sim::SimClock::now()); });
  };
  send(93, {0x10});
  send(91, {24, 0x43, 5});
  ASSERT_TRUE(WaitUntil([&] { return Received(95) >= 1; }));
  RunFor(100);
  EXPECT_TRUE(window->ui.trm->toPlainText().isEmpty());
  EXPECT_EQ(events->Gauge().Maximum(), 100) << "no header was read";
  EXPECT_EQ(events->Gauge().Progress(), 8) << "the record still moved the gauge";
  EXPECT_EQ(Received(95), 1u);
}

// The records still on the line after ROZŁĄCZ draw stop requests inside
// the logout's wait; their acknowledgements leave the window logged out.
TEST_F(EventDownloadTest, DisconnectMidDownloadEndsLoggedOut) {
  SetRecords(MakeSimHistory(4095, 2));
  LogIn();
  window->ui.ButtonPobierz->click();
  ASSERT_TRUE(WaitUntil([&] { return RecordsLanded() >= 100; }, 30000));
  window->ui.Button_rozlacz->click();
  EXPECT_EQ(prompts.shown, QStringList({"beep", "information: Wylogowano ze TQ-7"}));
  EXPECT_GE(Received(95), 1u);
  EXPECT_FALSE(window->ComPort()->Connected());
  ExpectControls(WindowState::B, false);
  EXPECT_FALSE(window->Flags().PollEnabled);
  EXPECT_FALSE(window->ui.StatusBar->isVisibleTo(window.get()));
  EXPECT_TRUE(window->Link()->TimerEnabled());
}

TEST_F(EventDownloadTest, ClosingTheWindowMidDownload) {
  SetRecords(MakeSimHistory(4095, 2));
  LogIn();
  window->ui.ButtonPobierz->click();
  ASSERT_TRUE(WaitUntil([&] { return RecordsLanded() >= 100; }, 30000));
  window->close();
  EXPECT_TRUE(window->Flags().Closing);
  EXPECT_FALSE(window->ComPort()->Connected());
  EXPECT_TRUE(prompts.shown.isEmpty());
}

}  // namespace
