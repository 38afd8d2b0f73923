/*
 * Checks the maintenance payload builders against exact wire bytes. ClockPayload turns one
 * QDateTime into six binary fields. The frame cases compare DeviceFrame::Build for each
 * maintenance command with fixed byte sequences. IsDevicePassword accepts only four digits.
 */
#include <gtest/gtest.h>

#include "link/DeviceFrame.h"
#include "maintenance/MaintenanceFrames.h"
#include "support/FrameBytes.h"
#include "support/QtPrinters.h"

namespace {

using namespace Maintenance;

QDateTime At(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

TEST(ClockPayload, BinaryFieldsFromOneReading) {
  struct Case {
    const char* name;
    QDateTime reading;
    QByteArray payload;
  };
  // The year goes out as its last two digits, so 2100 becomes 0, and milliseconds are dropped
  // without rounding up.
  const Case cases[] = {
      {"binaryNotDigits", At(2009, 1, 2, 3, 4, 5), Bytes({9, 1, 2, 3, 4, 5})},
      {"afternoon", At(2024, 3, 5, 14, 7, 9), Bytes({24, 3, 5, 14, 7, 9})},
      {"lastSecondOfTheYear", At(2099, 12, 31, 23, 59, 59, 999), Bytes({99, 12, 31, 23, 59, 59})},
      // Date and time come from the same reading, so a midnight cannot pair
      // one day's date with the other day's time.
      {"justAfterMidnight", At(2024, 3, 6, 0, 0, 0, 1), Bytes({24, 3, 6, 0, 0, 0})},
      {"yearWithinTheCentury", At(2100, 2, 28, 12, 0, 0), Bytes({0, 2, 28, 12, 0, 0})},
      {"leapDay", At(2028, 2, 29, 6, 30, 0), Bytes({28, 2, 29, 6, 30, 0})},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClockPayload(c.reading), c.payload) << c.name;
}

TEST(MaintenanceFrames, OnTheWire) {
  struct Case {
    const char* name;
    QByteArray frame;
    QByteArray wire;
  };
  // Each expected sequence is the whole frame including its final byte, so a change in the payload
  // or in the frame builder shows up here.
  const Case cases[] = {
      {"clock", DeviceFrame::Build(ClockSet, ClockPayload(At(2024, 3, 5, 14, 7, 9))),
       Bytes({0x52, 0x5E, 0x06, 0x18, 0x03, 0x05, 0x0E, 0x07, 0x09, 0xF4})},
      {"counterReset", DeviceFrame::Build(CounterReset, CounterResetPayload),
       Bytes({0x52, 0xFE, 0x01, 0x47, 0x98})},
      {"restart", DeviceFrame::Build(Restart, RestartPayload), Bytes({82, 255, 1, 66, 148})},
      {"firmwareEnd", DeviceFrame::Build(FirmwareEnd, FirmwareEndPayload),
       Bytes({82, 102, 1, 75, 4})},
      {"password", DeviceFrame::Build(PasswordChange, PasswordPayload(u"2468")),
       Bytes({82, 3, 4, '2', '4', '6', '8', 0x2D})},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.frame, c.wire) << c.name;
}

TEST(DevicePassword, OnlyFourDigits) {
  struct Case {
    const char* text;
    bool accepted;
  };
  // Only ASCII 0 to 9 pass. Digits from other scripts, a space or a letter are refused, as are
  // lengths other than four.
  const Case cases[] = {
      {"6913", true},   {"0000", true},  {"", false},     {"123", false},
      {"12345", false}, {"12a4", false}, {"12 4", false}, {"١٢٣٤", false},  // Arabic-Indic digits
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsDevicePassword(QString::fromUtf8(c.text)), c.accepted) << c.text;
}

}  // namespace
