/*
 * Checks RegisterHeader. Decode reads a register length from the first two payload bytes, low byte
 * first, and the header derives the gauge maximum and a record count line from that length. The
 * date, time and separator lines are plain formatting.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include <string>

#include "events/RegisterHeader.h"
#include "support/FrameBytes.h"
#include "support/QtPrinters.h"

namespace {

struct HeaderCase {
  std::string name;
  QByteArray payload;
  int length;
  int gaugeMaximum;
  QString countLine;
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
  *os << c.name;
}

class RegisterHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(RegisterHeaderTest, LengthCountAndGauge) {
  const HeaderCase& c = GetParam();
  const auto header = RegisterHeader::Decode(c.payload);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->length, c.length);
  EXPECT_EQ(header->GaugeMaximum(), c.gaugeMaximum);
  EXPECT_EQ(header->CountLine(), c.countLine);
}

// Worked cases: {0xF8, 0x7F} is 0x7FF8 = 32760 bytes, which is 4095 records of eight. One byte
// more keeps the gauge at 32760 and the count at 4095. {15, 0} is 15 bytes, counted as one record
// because the division rounds down.
INSTANTIATE_TEST_SUITE_P(
    Lengths, RegisterHeaderTest,
    testing::Values(
        HeaderCase{"Empty", Bytes({0, 0}), 0, 0, " 0 zdarzeń w pamięci"},
        HeaderCase{"TwoRecords", Bytes({0x10, 0x00}), 16, 16, " 2 zdarzeń w pamięci"},
        HeaderCase{"Twelve", Bytes({96, 0}), 96, 96, " 12 zdarzeń w pamięci"},
        HeaderCase{"PartRecordRoundsDown", Bytes({15, 0}), 15, 15, " 1 zdarzeń w pamięci"},
        HeaderCase{"HighByteCounts256", Bytes({0, 1}), 256, 256, " 32 zdarzeń w pamięci"},
        HeaderCase{"FullRegister", Bytes({0xF8, 0x7F}), 32760, 32760, " 4095 zdarzeń w pamięci"},
        HeaderCase{"OneByteMore", Bytes({0xF9, 0x7F}), 32761, 32760, " 4095 zdarzeń w pamięci"},
        HeaderCase{"Largest", Bytes({0xFF, 0xFF}), 65535, 32760, " 4095 zdarzeń w pamięci"},
        HeaderCase{"ExtraBytesIgnored", Bytes({96, 0, 7, 7}), 96, 96, " 12 zdarzeń w pamięci"}),
    [](const auto& info) { return info.param.name; });

// Fewer than two bytes cannot hold a length, so nothing is decoded.
TEST(RegisterHeader, ShortPayloadIsNotAHeader) {
  EXPECT_FALSE(RegisterHeader::Decode(QByteArray()));
  EXPECT_FALSE(RegisterHeader::Decode(Bytes({0x10})));
}

TEST(RegisterHeader, DateTimeAndSeparatorLines) {
  EXPECT_EQ(RegisterHeader::DateLine(QDate(2024, 3, 5)), " Wydruk zdarzeń z dnia :  2024-03-05");
  EXPECT_EQ(RegisterHeader::DateLine(QDate(2031, 12, 31)), " Wydruk zdarzeń z dnia :  2031-12-31");
  EXPECT_EQ(RegisterHeader::TimeLine(QTime(7, 8, 9)), " Godzina wydruku zdarzeń : 07:08:09");
  EXPECT_EQ(RegisterHeader::TimeLine(QTime(23, 59, 0)), " Godzina wydruku zdarzeń : 23:59:00");
  const QString separator = RegisterHeader::SeparatorLine();
  EXPECT_EQ(separator.size(), 74);
  EXPECT_EQ(separator, QLatin1Char(' ') + QString(73, QLatin1Char('*')));
}

}  // namespace
