/*
 * Checks the bytes HistoryCsv::Bytes writes for a register: a UTF-8 byte order mark, a
 * semicolon-separated header, and one CRLF-ended row for each record that has a line. The code is
 * written in decimal, and the temperature field is filled only for readings and temperature
 * alarms.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include <vector>

#include "events/EventReading.h"
#include "events/EventRecord.h"
#include "events/HistoryCsv.h"
#include "support/QtPrinters.h"

namespace {

std::vector<EventRecord> Register(const std::vector<EventRecord::Bytes>& bytes) {
  std::vector<EventRecord> records;
  for (const auto& b : bytes)
    records.push_back(EventRecord{b});
  return records;
}

TEST(HistoryCsv, KnownRegisterByteForByte) {
  const auto records = Register({
      {24, 0x53, 4, 7, 12, 40, 0, 0},     // Start urządzenia
      {24, 0x43, 5, 14, 7, 9, 23, 5},     // log, 23,5
      {24, 0x23, 5, 14, 8, 0, 0, 0},      // input 2: no line, left out
      {24, 0xB3, 5, 15, 30, 0, 9, 50},    // high alarm, 9,50
      {24, 0x73, 5, 16, 0, 1, 3, 3},      // mains lost: its bytes 6, 7 unused
      {24, 0x9C, 1, 2, 3, 4, 5, 6},       // battery low, December
      {24, 0xDD, 40, 25, 61, 7, 1, 15},   // low alarm, stamp out of range
      {24, 0xF3, 5, 23, 59, 59, 255, 0},  // sensor back
  });
  // Stamps out of range are written as they stand (2024-13-40 25:61:07). Each string is split
  // after a hex escape because the letter that follows, d or a, is a hex digit and would otherwise
  // become part of the escape.
  const QByteArray expected =
      "\xEF\xBB\xBF"
      "data;czas;kod;zdarzenie;temperatura\r\n"
      "2024-03-04;07:12:40;5;Start urz\xC4\x85"
      "dzenia;\r\n"
      "2024-03-05;14:07:09;4;Zapis cykliczny temperatury;23,5\r\n"
      "2024-03-05;15:30:00;11;Alarm!, Wysoka temperatura;9,50\r\n"
      "2024-03-05;16:00:01;7;Brak 230V;\r\n"
      "2024-12-01;02:03:04;9;Bateria roz\xC5\x82"
      "adowana;\r\n"
      "2024-13-40;25:61:07;13;Alarm!, Niska temperatura;1,15\r\n"
      "2024-03-05;23:59:59;15;Czujnika temperatury sprawny;\r\n";
  EXPECT_EQ(HistoryCsv::Bytes(records), expected);
}

TEST(HistoryCsv, EmptyRegisterIsTheHeaderAlone) {
  EXPECT_EQ(HistoryCsv::Bytes({}), QByteArray("\xEF\xBB\xBF"
                                              "data;czas;kod;zdarzenie;temperatura\r\n"));
  // A code 0 record adds no row, so the output equals that of an empty register.
  EXPECT_EQ(HistoryCsv::Bytes(Register({{24, 0x03, 5, 14, 7, 9, 1, 1}})), HistoryCsv::Bytes({}));
}

// A Polish spreadsheet reads the temperature field with its decimal comma
// as the same number the chart draws.
TEST(HistoryCsv, TemperatureReadsWithThePolishDecimalComma) {
  const QLocale polish(QLocale::Polish, QLocale::Poland);
  for (const int fraction : {0, 5, 9, 10, 15, 99, 100, 255}) {
    for (const int code : {4, 11, 12, 13}) {
      // Codes 4, 11, 12 and 13 carry a temperature, and month 3 sits in the low nibble. For
      // fraction 15 the field is 23,15, which Polish parsing reads as 23.15, the value Celsius
      // gives.
      const EventRecord record{
          {24, std::uint8_t(code << 4 | 3), 5, 14, 7, 9, 23, std::uint8_t(fraction)}};
      const QString csv = QString::fromUtf8(HistoryCsv::Bytes(std::vector{record}));
      // Row 1 is the record's row, and the section from field 4 to the end is its temperature
      // field.
      const QString field = csv.split(QStringLiteral("\r\n")).at(1).section(QLatin1Char(';'), 4);
      SCOPED_TRACE(field.toStdString());
      bool number = false;
      EXPECT_DOUBLE_EQ(polish.toDouble(field, &number), EventReading::Celsius(record));
      EXPECT_TRUE(number);
      EXPECT_FALSE(field.contains(QLatin1Char('.')));
    }
  }
}

}  // namespace
