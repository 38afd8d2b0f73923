/*
 * Checks TemperatureSeries::Build, which turns register records into chart points for readings,
 * markers for alarm events, and a count of records the chart would draw but whose stamp is not a
 * valid date. R packs a code and a Stamp into a record's bytes, and At gives the expected local
 * moment for the same Stamp. As a result, each case's expectations are written in the same terms
 * as its input.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "events/EventRecord.h"
#include "events/TemperatureSeries.h"

namespace {

using Point = TemperatureSeries::Point;
using Marker = TemperatureSeries::Marker;

// The values are the codes held in the high nibble of byte 1; only the codes the cases use are
// named.
enum Code : int {
  Input1On = 0,
  Input2Off = 3,
  Log = 4,
  Start = 5,
  Gsm = 6,
  MainsLost = 7,
  MainsBack = 8,
  BatteryLow = 9,
  BatteryCharged = 10,
  High = 11,
  Normal = 12,
  Low = 13,
  SensorLost = 14,
  SensorBack = 15,
};

// Only the hour must be given; the rest default to 2024-03-05 on the full hour, so {10, 20} is
// 10:20:00 and {10, 0, 0, 29, 2, 24} is 2024-02-29 10:00.
struct Stamp {
  int hour, minute = 0, second = 0, day = 5, month = 3, year = 24;
};

EventRecord::Bytes R(Code code, Stamp at, int whole = 0, int fraction = 0) {
  return {std::uint8_t(at.year),   std::uint8_t(code << 4 | at.month),
          std::uint8_t(at.day),    std::uint8_t(at.hour),
          std::uint8_t(at.minute), std::uint8_t(at.second),
          std::uint8_t(whole),     std::uint8_t(fraction)};
}

// The chart's moments are the recorder's stamps in local time.
QDateTime At(Stamp at) {
  // Built from a date and a time with no zone given, so the result is in local time, the spec the
  // test checks on each point.
  return QDateTime(QDate(2000 + at.year, at.month, at.day), QTime(at.hour, at.minute, at.second));
}

struct SeriesCase {
  std::string name;
  std::vector<EventRecord::Bytes> records;
  std::vector<Point> points;
  std::vector<Marker> markers;
  int undated = 0;
};

void PrintTo(const SeriesCase& c, std::ostream* os) {
  *os << c.name;
}

class TemperatureSeriesTest : public testing::TestWithParam<SeriesCase> {};

TEST_P(TemperatureSeriesTest, PointsMarkersAndUndated) {
  const SeriesCase& c = GetParam();
  std::vector<EventRecord> records;
  for (const auto& bytes : c.records)
    records.push_back(EventRecord{bytes});
  // Marker example: a MainsLost at 10:30, between readings of 4.0 at 10:00 and 6.0 at 12:00, sits
  // at 4.0 + 2.0 × 30/120 = 4.5. A marker before the first reading takes that reading's value, and
  // a marker after the last reading takes the last value.
  const TemperatureSeries series = TemperatureSeries::Build(records);

  // The sizes are checked with ASSERT so the indexed loops below stay in range.
  ASSERT_EQ(series.points.size(), c.points.size());
  for (std::size_t i = 0; i < c.points.size(); ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    EXPECT_EQ(series.points[i].at, c.points[i].at);
    EXPECT_EQ(series.points[i].at.timeSpec(), Qt::LocalTime);
    EXPECT_DOUBLE_EQ(series.points[i].celsius, c.points[i].celsius);
  }
  ASSERT_EQ(series.markers.size(), c.markers.size());
  for (std::size_t i = 0; i < c.markers.size(); ++i) {
    SCOPED_TRACE("marker " + std::to_string(i));
    EXPECT_EQ(series.markers[i].at, c.markers[i].at);
    EXPECT_EQ(series.markers[i].code, c.markers[i].code);
    EXPECT_DOUBLE_EQ(series.markers[i].celsius, c.markers[i].celsius);
  }
  EXPECT_EQ(series.undated, c.undated);
}

// In UndatedLeftOutAndCounted, eight records are left out and counted: month 13, month 0, 31
// April, hour 24, minute 60, second 60, 29 February 2023 and day 0. 29 February 2024 is a leap day
// and becomes the one point. Start, Input1On and SensorLost are never drawn, so their bad stamps
// are not counted.
INSTANTIATE_TEST_SUITE_P(
    Records, TemperatureSeriesTest,
    testing::Values(
        // The fraction byte's digits follow the comma, as the pane prints
        // them; both bytes are unsigned.
        SeriesCase{"ReadingsAsThePaneShowsThem",
                   {R(Log, {10}, 23, 5), R(Log, {11}, 23, 15), R(Log, {12}, 23, 0),
                    R(Log, {13}, 4, 150), R(Log, {14}, 255, 9)},
                   {{At({10}), 23.5},
                    {At({11}), 23.15},
                    {At({12}), 23.0},
                    {At({13}), 4.15},
                    {At({14}), 255.9}},
                   {}},
        SeriesCase{
            "TemperatureAlarmsAreReadingsAndMarkedAtThem",
            {R(Log, {10}, 5, 2), R(High, {10, 20}, 9, 6), R(Normal, {10, 40}, 7, 4),
             R(Low, {11, 5, 30}, 1, 8)},
            {{At({10}), 5.2}, {At({10, 20}), 9.6}, {At({10, 40}), 7.4}, {At({11, 5, 30}), 1.8}},
            {{At({10, 20}), 9.6, High}, {At({10, 40}), 7.4, Normal}, {At({11, 5, 30}), 1.8, Low}}},
        // Mains and battery carry no temperature: they sit where the line
        // passes, or at the nearest reading beyond its ends.
        SeriesCase{"OtherAlarmsSitOnTheLine",
                   {R(MainsBack, {9}), R(Log, {10}, 4, 0), R(MainsLost, {10, 30}),
                    R(Log, {12}, 6, 0), R(BatteryLow, {12, 30}), R(BatteryCharged, {13})},
                   {{At({10}), 4.0}, {At({12}), 6.0}},
                   {{At({9}), 4.0, MainsBack},
                    {At({10, 30}), 4.5, MainsLost},
                    {At({12, 30}), 6.0, BatteryLow},
                    {At({13}), 6.0, BatteryCharged}}},
        SeriesCase{"WithoutReadingsMarkersSitAtZero",
                   {R(MainsLost, {9}, 7, 7), R(MainsBack, {10})},
                   {},
                   {{At({9}), 0.0, MainsLost}, {At({10}), 0.0, MainsBack}}},
        // A clock set back: the register's order stands, and a marker
        // between readings that run backwards sits at the one before it.
        SeriesCase{"ClockSetBackKeepsTheRegisterOrder",
                   {R(Log, {12}, 6, 0), R(MainsLost, {11}), R(Log, {10}, 4, 0)},
                   {{At({12}), 6.0}, {At({10}), 4.0}},
                   {{At({11}), 6.0, MainsLost}}},
        SeriesCase{"EventsWithoutTemperatureOrAlarmAreNotDrawn",
                   {R(Input1On, {9}), R(Input2Off, {9}), R(Start, {9}), R(Gsm, {9}),
                    R(SensorLost, {9}), R(SensorBack, {9})},
                   {},
                   {}},
        // Only what the chart would draw counts as left out.
        SeriesCase{"UndatedLeftOutAndCounted",
                   {R(Log, {10, 0, 0, 5, 13}, 5, 0), R(Log, {10, 0, 0, 5, 0}, 5, 0),
                    R(High, {10, 0, 0, 31, 4}, 9, 0), R(MainsLost, {24}), R(Log, {10, 60}, 5, 0),
                    R(Log, {10, 0, 60}, 5, 0), R(Low, {10, 0, 0, 29, 2, 23}, 1, 0),
                    R(Log, {10, 0, 0, 0}, 5, 0), R(Log, {10, 0, 0, 29, 2, 24}, 4, 5),
                    R(Start, {10, 0, 0, 5, 14}), R(Input1On, {99}), R(SensorLost, {10, 0, 0, 0})},
                   {{At({10, 0, 0, 29, 2, 24}), 4.5}},
                   {},
                   8}),
    [](const auto& info) { return info.param.name; });

}  // namespace
