/*
 * Checks that ChartTimeTicks::Between puts its ticks on round local moments of the finest step
 * that fits the range, and that EventReading::LocalTime reads a recorder stamp in local time. Each
 * test first sets TZ through a LocalZone, which puts back the previous value when it goes out of
 * scope. Because of this, the expected moments parsed by At and the code under test see the same
 * zone and the same clock changes. The tick cases form a parameter table named by TicksCase::name,
 * and ticks are compared as text to the minute.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>

#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "events/ChartTimeTicks.h"
#include "events/EventReading.h"
#include "events/EventRecord.h"

namespace {

// Local time of a zone with summer time for the test's length.
class LocalZone {
 public:
  // Records whether TZ was set, and its old value, before overwriting it; tzset makes the C
  // library reread TZ, which local-time conversions depend on.
  explicit LocalZone(const char* zone)
      : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  // When TZ was unset before, it is unset again rather than written back empty, since an empty TZ
  // is a different setting from no TZ at all.
  ~LocalZone() {
    if (had_)
      qputenv("TZ", old_);
    else
      qunsetenv("TZ");
    tzset();
  }
  LocalZone(const LocalZone&) = delete;
  LocalZone& operator=(const LocalZone&) = delete;

 private:
  bool had_;
  QByteArray old_;
};

QDateTime At(const char* text) {
  return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}

// One range: from and to are At texts, most is the largest number of ticks Between may return,
// ticks are the expected moments in order, and withTime is the expected flag, false in the cases
// whose step is a day or longer.
struct TicksCase {
  std::string name;
  const char* from;
  const char* to;
  int most;
  std::vector<const char*> ticks;
  bool withTime;
};

void PrintTo(const TicksCase& c, std::ostream* os) {
  *os << c.name;
}

class ChartTimeTicksTest : public testing::TestWithParam<TicksCase> {};

// The finest round step that fits, on round local times, inside the range;
// across the spring and autumn clock changes of a zone with summer time.
TEST_P(ChartTimeTicksTest, RoundLocalMoments) {
  const LocalZone warsaw("Europe/Warsaw");
  const TicksCase& c = GetParam();
  const ChartTimeTicks ticks = ChartTimeTicks::Between(At(c.from), At(c.to), c.most);
  std::vector<QString> got, expected;
  for (const QDateTime& at : ticks.at)
    got.push_back(at.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
  for (const char* at : c.ticks)
    expected.push_back(QLatin1String(at));
  EXPECT_EQ(got, expected);
  EXPECT_EQ(ticks.withTime, c.withTime);
}

// Worked case: 00:30 to 04:30 on the spring-change day is three real hours, because 02:00 to 03:00
// does not exist. Half-hour steps would give seven ticks (00:30, 01:00, 01:30, 03:00, 03:30,
// 04:00, 04:30) against a most of 6, so hours are chosen and 02:00 is absent. In HalfHours, the
// range 10:07 to 13:07 gives six half-hour ticks, where quarter hours would give twelve.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ChartTimeTicksTest,
    testing::Values(
        TicksCase{"HalfHours",
                  "2024-03-05 10:07",
                  "2024-03-05 13:07",
                  7,
                  {"2024-03-05 10:30", "2024-03-05 11:00", "2024-03-05 11:30", "2024-03-05 12:00",
                   "2024-03-05 12:30", "2024-03-05 13:00"},
                  true},
        TicksCase{"FiveMinutesOverMidnight",
                  "2024-03-05 23:52",
                  "2024-03-06 00:08",
                  5,
                  {"2024-03-05 23:55", "2024-03-06 00:00", "2024-03-06 00:05"},
                  true},
        TicksCase{"QuarterDaysIncludingBothEnds",
                  "2024-03-05 00:00",
                  "2024-03-06 00:00",
                  7,
                  {"2024-03-05 00:00", "2024-03-05 06:00", "2024-03-05 12:00", "2024-03-05 18:00",
                   "2024-03-06 00:00"},
                  true},
        TicksCase{"HoursSkipTheOneTheSpringChangeSkips",
                  "2024-03-31 00:30",
                  "2024-03-31 04:30",
                  6,
                  {"2024-03-31 01:00", "2024-03-31 03:00", "2024-03-31 04:00"},
                  true},
        TicksCase{"MidnightsAcrossTheSpringChange",
                  "2024-03-29 12:00",
                  "2024-04-02 12:00",
                  6,
                  {"2024-03-30 00:00", "2024-03-31 00:00", "2024-04-01 00:00", "2024-04-02 00:00"},
                  false},
        TicksCase{"EveryOtherMondayAcrossTheAutumnChange",
                  "2024-10-03 07:12",
                  "2024-12-15 01:00",
                  7,
                  {"2024-10-14 00:00", "2024-10-28 00:00", "2024-11-11 00:00", "2024-11-25 00:00",
                   "2024-12-09 00:00"},
                  false},
        TicksCase{"HalfYears",
                  "2023-02-10 00:00",
                  "2025-02-10 00:00",
                  6,
                  {"2023-07-01 00:00", "2024-01-01 00:00", "2024-07-01 00:00", "2025-01-01 00:00"},
                  false},
        TicksCase{"BackwardsRangeHasNone", "2024-03-05 12:00", "2024-03-05 11:00", 6, {}, false}),
    [](const auto& info) { return info.param.name; });

// The recorder's clock may not have moved on at the spring change: a stamp
// in the skipped hour is still a date, the moment it would have been.
TEST(EventReading, StampInTheSkippedHourIsReadBeforeTheChange) {
  const LocalZone warsaw("Europe/Warsaw");
  // The bytes are year, code and month nibbles, day, hour, minute, second and two temperature
  // bytes. Here 0x43 is code 4 in March, so the stamp is 2024-03-31 02:30, a time the spring
  // change skips, and it is expected as 03:30.
  const auto skipped = EventReading::LocalTime(EventRecord{{24, 0x43, 31, 2, 30, 0, 5, 0}});
  ASSERT_TRUE(skipped.has_value());
  EXPECT_EQ(*skipped, At("2024-03-31 03:30"));
  // 0x4A is October, and 27 October 02:30 happens twice at the autumn change; only the clock time
  // is checked, and it must stay 02:30.
  const auto autumn = EventReading::LocalTime(EventRecord{{24, 0x4A, 27, 2, 30, 0, 5, 0}});
  ASSERT_TRUE(autumn.has_value());
  EXPECT_EQ(autumn->time(), QTime(2, 30));
}

}  // namespace
