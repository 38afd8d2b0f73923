// A bad line under real work: the protocol's resends ride out what they
// can, and what they cannot ends in the one documented failure.
#include <QAction>
#include <QLabel>
#include <QToolButton>

#include "FaultWindowFixture.h"

namespace {

using namespace fault_test;

const QString kNoReply = QStringLiteral("error: Brak odpowiedzi z TQ-7");

struct LineFault {
  const char* name;
  void (*set)(tq7sim::SimFaults&);
  // Switched off again once the device has received this many frames of
  // this type (0: left on). A held-back reply costs a resend each time.
  std::uint8_t offAfterType = 0;
  std::uint64_t offAfterCount = 0;
};

void PrintTo(const LineFault& f, std::ostream* os) {
  *os << f.name;
}

std::string NameOf(const testing::TestParamInfo<LineFault>& info) {
  return info.param.name;
}

// Faults within what the resends cover: the work ends as on a clean line.
const LineFault kNoise{"noiseBeforeEachReply", [](tq7sim::SimFaults& f) { f.noise = true; }};
const LineFault kSplit{"repliesByteByByte", [](tq7sim::SimFaults& f) { f.split = true; }};
const LineFault kMerge{"twoRepliesInOneRead", [](tq7sim::SimFaults& f) { f.merge = true; }};
const LineFault kNoiseAndSplit{"noiseAndSplitTogether", [](tq7sim::SimFaults& f) {
                                 f.noise = true;
                                 f.split = true;
                               }};
const LineFault kTwoCorrupt{"twoCorruptChecksums", [](tq7sim::SimFaults& f) { f.corruptNext = 2; }};
const LineFault kThirdSend{"answersOnlyTheThirdSend", [](tq7sim::SimFaults& f) { f.dropNext = 2; }};

// Faults past two resends.
const LineFault kThreeCorrupt{"threeCorruptChecksums",
                              [](tq7sim::SimFaults& f) { f.corruptNext = 3; }};
const LineFault kNeverAnswers{"threeSendsUnanswered", [](tq7sim::SimFaults& f) { f.dropNext = 3; }};

class LineFaultTest : public FaultWindow, public testing::WithParamInterface<LineFault> {
 protected:
  // Sets the fault now; switches it off when the row says so.
  std::unique_ptr<WhenSeen> SetFault() {
    const LineFault& f = GetParam();
    Faults(f.set);
    if (f.offAfterCount == 0)
      return nullptr;
    return std::make_unique<WhenSeen>(
        [this, f] { return Received(f.offAfterType) >= f.offAfterCount; },
        [this] { Faults([](tq7sim::SimFaults& s) { s = {}; }); });
  }
  void ExpectPollsGoOnQuietly() {
    const auto polls = Received(253);
    EXPECT_TRUE(PumpUntil([&] { return Received(253) >= polls + 3; }));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();
    EXPECT_TRUE(window->Flags().PollEnabled);
  }
};

// Logging in, then the status polls, on the faulty line.
using LoginOnABadLine = LineFaultTest;

TEST_P(LoginOnABadLine, LogsInAndPolls) {
  const auto off = SetFault();
  Connect();
  EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();
  ExpectState(*window, State::C);
  EXPECT_EQ(window->ui.TextWersja->text(), "TQ-7 v 2.0");
  EXPECT_LE(Received(1), 3u);
  ExpectPollsGoOnQuietly();
  EXPECT_FALSE(window->ui.Temp1->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(WithinTheResends, LoginOnABadLine,
                         testing::Values(kNoise, kSplit, kMerge, kNoiseAndSplit, kTwoCorrupt,
                                         kThirdSend),
                         NameOf);

using LoginOnALineTooBad = LineFaultTest;

TEST_P(LoginOnALineTooBad, GivesUpInStateA) {
  SetFault();
  Connect();
  EXPECT_EQ(prompts.shown, QStringList({"beep", kNoReply}));
  EXPECT_EQ(Received(1), 3u);
  ExpectState(*window, State::A);
  EXPECT_FALSE(window->Link()->ExchangeActive());
}

INSTANTIATE_TEST_SUITE_P(PastTheResends, LoginOnALineTooBad,
                         testing::Values(kThreeCorrupt, kNeverAnswers), NameOf);

// A whole configuration read, all 31 parameters, on the faulty line.
using ConfigReadOnABadLine = LineFaultTest;

TEST_P(ConfigReadOnABadLine, AppliesEveryValue) {
  StoreDistinctConfig();
  ConnectAndLogIn();
  // Set once the read has begun: no status poll runs in it to take the fault.
  std::unique_ptr<WhenSeen> off;
  WhenSeen start([this] { return window->FormProgres()->isVisible(); },
                 [this, &off] { off = SetFault(); });
  window->ui.Icon_get->click();
  ASSERT_TRUE(start.acted);
  EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();
  for (const ConfigParameter& p : ConfigCatalogue())
    EXPECT_LE(Received(p.readType), 3u) << p.name;
  ExpectDistinctConfigShown();
  EXPECT_FALSE(window->FormProgres()->isVisible());
  EXPECT_TRUE(window->ui.Icon_get->isEnabled());
  EXPECT_TRUE(window->ui.Icon_put->isEnabled());
  ExpectState(*window, State::C);
  ExpectPollsGoOnQuietly();
}

// Held back, the first reply goes out with the answer to its resend; the
// other thirty would each wait six seconds for theirs, so the fault stops
// after that one pair.
const LineFault kMergeOnce{"twoRepliesInOneRead", [](tq7sim::SimFaults& f) { f.merge = true; }, 4,
                           2};

INSTANTIATE_TEST_SUITE_P(WithinTheResends, ConfigReadOnABadLine,
                         testing::Values(kNoise, kSplit, kMergeOnce, kNoiseAndSplit, kTwoCorrupt,
                                         kThirdSend),
                         NameOf);

using ConfigReadOnALineTooBad = LineFaultTest;

// The fault hits the read once it is past its first six parameters: those
// before the one it hits are applied, the read stops there, and the window
// ends disconnected with nothing more sent.
TEST_P(ConfigReadOnALineTooBad, StopsWithTheDocumentedFailure) {
  StoreDistinctConfig();
  ConnectAndLogIn();
  WhenSeen hit([this] { return Received(14) >= 1; }, [this] { Faults(GetParam().set); });
  window->ui.Icon_get->click();
  ASSERT_TRUE(hit.acted);
  EXPECT_EQ(prompts.shown, QStringList({"beep", kNoReply}));
  // The device had answered 14 by the time it counted it: a later
  // parameter took the fault, however late the look came.
  std::uint8_t failed = 0;
  for (const ConfigParameter& p : ConfigCatalogue()) {
    if (Received(p.readType) == 3)
      failed = p.readType;
  }
  ASSERT_GE(failed, 16) << "the fault came too late for the read";
  EXPECT_EQ(Received(std::uint8_t(failed + 2)), 0u);
  const auto values = DistinctConfig();
  for (std::uint8_t type = 4; type < failed; type += 2) {
    const ConfigParameter* p = FindReadType(type);
    EXPECT_EQ(Received(type), 1u) << p->name;
    if (!p->field.name.empty()) {
      EXPECT_EQ(Field(p->field.name)->text(), Shown(values.at(type))) << p->name;
    }
  }
  ExpectState(*window, State::A);
  EXPECT_FALSE(window->FormProgres()->isVisible());
  EXPECT_FALSE(window->Link()->ExchangeActive());
  const auto total = ReceivedTotal();
  time.RunEvents(1000);
  EXPECT_EQ(ReceivedTotal(), total);
  EXPECT_EQ(prompts.shown.size(), 2);
}

// (A device that stops answering altogether is the configuration tests' case.)
INSTANTIATE_TEST_SUITE_P(PastTheResends, ConfigReadOnALineTooBad, testing::Values(kThreeCorrupt),
                         NameOf);

// An event register download on the faulty line: the stream is never sent
// twice, so every record lands only where the fault loses none.
struct StreamFault {
  const char* name;
  void (*set)(tq7sim::SimFaults&);
  bool midStream;  // set once records arrive rather than before POBIERZ
  int linesLost;
};

void PrintTo(const StreamFault& f, std::ostream* os) {
  *os << f.name;
}

class DownloadOnABadLine : public FaultWindow, public testing::WithParamInterface<StreamFault> {};

TEST_P(DownloadOnABadLine, EndsWithEveryRecordItCouldRead) {
  const StreamFault& c = GetParam();
  // An even count: with replies paired, the stream's last frame does not
  // wait for a partner that never comes.
  constexpr int kRecords = 1000;
  const auto records = HourlyReadings(kRecords);
  const QStringList expected = LinesOf(records);
  ASSERT_EQ(expected.size(), kRecords);
  SetRecords(records);
  ConnectAndLogIn();
  if (!c.midStream)
    Faults(c.set);
  // Mid-stream is judged by the device, under its lock: the reply the
  // fault takes is a record, however far the window lags behind.
  WhenSeen hit(
      [this, &c] {
        return !c.midStream || sim.WithDevice([&](tq7sim::SimDevice& d) {
          const std::size_t sent = d.Events().RecordsSent();
          if (sent < 50 || sent >= kRecords - 1)
            return false;
          c.set(d.Faults());
          return true;
        });
      },
      [] {});
  window->ui.ButtonPobierz->click();
  ASSERT_TRUE(WaitUntil([this] { return HistoryEnded(); }, 30000));
  EXPECT_TRUE(hit.acted);

  const QStringList lines = PaneLines();
  ASSERT_EQ(lines.size(), kHeaderLines + expected.size() - c.linesLost + 1);
  EXPECT_EQ(lines[2], QStringLiteral(" %1 zdarzeń w pamięci").arg(kRecords));
  // The lines that came are the register's, in its order.
  const QStringList shown = lines.mid(kHeaderLines, lines.size() - kHeaderLines - 1);
  qsizetype next = 0;
  for (const QString& line : shown) {
    while (next < expected.size() && expected[next] != line)
      ++next;
    ASSERT_LT(next, expected.size()) << "out of order or unknown: " << line.toStdString();
    ++next;
  }
  EXPECT_EQ(window->ui.TempBar->value(), window->ui.TempBar->maximum());
  EXPECT_TRUE(window->Flags().HistoryStopped);
  EXPECT_TRUE(window->Link()->TimerEnabled());
  EXPECT_EQ(Received(95), 0u) << "no record came unasked";
  ExpectState(*window, State::C, false);
  const auto polls = Received(253);
  EXPECT_TRUE(PumpUntil([&] { return Received(253) >= polls + 2; }));
  EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Streams, DownloadOnABadLine,
    testing::Values(
        StreamFault{"noiseBeforeEachFrame", kNoise.set, false, 0},
        StreamFault{"framesByteByByte", kSplit.set, false, 0},
        StreamFault{"framesInPairs", kMerge.set, false, 0},
        StreamFault{"oneCorruptRecord", [](tq7sim::SimFaults& f) { f.corruptNext = 1; }, true, 1},
        StreamFault{"oneRecordLost", [](tq7sim::SimFaults& f) { f.dropNext = 1; }, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
