/*
 * Checks the text and colour EventText::Line gives for one eight-byte register record, and that
 * EventRecord::Decode takes exactly the first eight bytes of a payload. Each LineCase holds the
 * record's bytes and the expected line, or nothing for codes that add no line. Cases are named by
 * LineCase::name.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include <optional>
#include <string>

#include "events/EventLine.h"
#include "events/EventRecord.h"
#include "support/QtPrinters.h"

namespace {

using EventText::Black;
using EventText::Blue;
using EventText::DarkGreen;
using EventText::Red;

struct LineCase {
  std::string name;
  EventRecord::Bytes bytes;
  std::optional<QString> text;  // nothing: the record adds no line
  // Compared only when a line exists; the cases without a line leave it default.
  QColor colour;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class EventLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(EventLineTest, TextAndColour) {
  const LineCase& c = GetParam();
  // Worked example: {24, 0x43, 5, 14, 7, 9, 23, 5} is year 2000 + 24, code 4 in the high nibble of
  // byte 1 and month 3 in the low nibble, day 5, time 14:07:09, and temperature bytes 23 and 5,
  // printed as 23,5 with no padding. Codes 0 to 3 give no line. Months out of range and
  // three-digit values print as they stand, as MonthFifteen and ThreeDigitsUncut show.
  const auto line = EventText::Line(EventRecord{c.bytes});
  // Checked with ASSERT so the dereferences below run only when both sides have a line.
  ASSERT_EQ(line.has_value(), c.text.has_value());
  if (line) {
    EXPECT_EQ(line->text, *c.text);
    EXPECT_EQ(line->colour, c.colour);
  }
}

// Every code, the month nibble, the "0" before values below 10 and nothing
// cut from values of three digits, the temperature bytes unpadded.
INSTANTIATE_TEST_SUITE_P(
    Records, EventLineTest,
    testing::Values(
        LineCase{"WorkedExample",
                 {24, 0x43, 5, 14, 7, 9, 23, 5},
                 " 2024-03-05  14:07:09       Zapis cykliczny temperatury   23,5",
                 Black},
        LineCase{"FractionOfTwoDigits",
                 {24, 0x43, 5, 14, 7, 9, 23, 15},
                 " 2024-03-05  14:07:09       Zapis cykliczny temperatury   23,15",
                 Black},
        LineCase{"Start",
                 {25, 0x51, 31, 0, 0, 0, 99, 99},
                 " 2025-01-31  00:00:00  Start urządzenia ",
                 Black},
        LineCase{"GsmLink",
                 {25, 0x61, 1, 9, 10, 59, 0, 0},
                 " 2025-01-01  09:10:59  Zestawienie łącza GSM ",
                 Black},
        LineCase{
            "MainsLost", {24, 0x7B, 9, 10, 11, 12, 0, 0}, " 2024-11-09  10:11:12  Brak 230V ", Red},
        LineCase{"MainsBack",
                 {24, 0x8B, 9, 23, 59, 59, 0, 0},
                 " 2024-11-09  23:59:59  Jest 230V ",
                 DarkGreen},
        LineCase{"BatteryLowInDecember",
                 {24, 0x9C, 1, 2, 3, 4, 5, 6},
                 " 2024-12-01  02:03:04  Bateria rozładowana ",
                 Red},
        LineCase{"BatteryCharged",
                 {24, 0xA6, 15, 8, 0, 1, 0, 0},
                 " 2024-06-15  08:00:01  Bateria naładowana ",
                 DarkGreen},
        LineCase{"HighAlarm",
                 {24, 0xB7, 20, 15, 30, 0, 9, 50},
                 " 2024-07-20  15:30:00  Alarm!, Wysoka temperatura  9,50",
                 Red},
        LineCase{"Normal",
                 {24, 0xC7, 20, 16, 2, 3, 7, 0},
                 " 2024-07-20  16:02:03  Norma temperatury  7,0",
                 DarkGreen},
        LineCase{"LowAlarm",
                 {24, 0xD1, 2, 4, 5, 6, 1, 75},
                 " 2024-01-02  04:05:06  Alarm!, Niska temperatura  1,75",
                 Blue},
        LineCase{"SensorLost",
                 {24, 0xE2, 29, 12, 0, 0, 0, 0},
                 " 2024-02-29  12:00:00  Brak czujnika temperatury ",
                 Red},
        LineCase{"SensorBack",
                 {24, 0xF2, 29, 12, 20, 0, 0, 0},
                 " 2024-02-29  12:20:00  Czujnika temperatury sprawny ",
                 DarkGreen},
        LineCase{"Code0", {24, 0x03, 1, 1, 1, 1, 1, 1}, std::nullopt, {}},
        LineCase{"Code1", {24, 0x13, 1, 1, 1, 1, 1, 1}, std::nullopt, {}},
        LineCase{"Code2", {24, 0x25, 1, 1, 1, 1, 1, 1}, std::nullopt, {}},
        LineCase{"Code3", {24, 0x3F, 1, 1, 1, 1, 1, 1}, std::nullopt, {}},
        LineCase{"MonthZero",
                 {24, 0x50, 1, 1, 1, 1, 0, 0},
                 " 2024-00-01  01:01:01  Start urządzenia ",
                 Black},
        LineCase{"MonthFifteen",
                 {24, 0x5F, 1, 1, 1, 1, 0, 0},
                 " 2024-15-01  01:01:01  Start urządzenia ",
                 Black},
        LineCase{"NineAndTen",
                 {9, 0x59, 10, 9, 10, 9, 0, 0},
                 " 2009-09-10  09:10:09  Start urządzenia ",
                 Black},
        LineCase{"ThreeDigitsUncut",
                 {255, 0x4C, 255, 100, 200, 255, 255, 255},
                 " 2255-12-255  100:200:255       Zapis cykliczny temperatury   255,255",
                 Black},
        LineCase{"YearZeroAndZeroDegrees",
                 {0, 0x41, 0, 0, 0, 0, 0, 0},
                 " 2000-01-00  00:00:00       Zapis cykliczny temperatury   0,0",
                 Black}),
    [](const auto& info) { return info.param.name; });

TEST(EventRecord, DecodesEightBytesAndNeverReadsPastAShortPayload) {
  // Nine bytes: the eight of the worked example (0x18 is 24, 0x0e is 14, 0x17 is 23) followed by a
  // trailing 0xff.
  const QByteArray full("\x18\x43\x05\x0e\x07\x09\x17\x05\xff", 9);
  // Every prefix shorter than EventRecord::Size, from empty up to seven bytes, must decode to
  // nothing rather than read past its end.
  for (int size = 0; size < EventRecord::Size; ++size)
    EXPECT_FALSE(EventRecord::Decode(QByteArrayView(full).first(size))) << size;
  // Exactly eight bytes is the shortest payload that decodes.
  const auto record = EventRecord::Decode(QByteArrayView(full).first(8));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->bytes, (EventRecord::Bytes{24, 0x43, 5, 14, 7, 9, 23, 5}));
  // Further bytes are not part of the record.
  EXPECT_EQ(EventRecord::Decode(full)->bytes, record->bytes);
  // Code and month come from the high and low nibbles of 0x43.
  EXPECT_EQ(record->Code(), 4);
  EXPECT_EQ(record->Month(), 3);
}

}  // namespace
