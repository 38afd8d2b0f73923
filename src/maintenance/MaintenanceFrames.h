#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringView>

#include <cstdint>

// The device's service commands: their frame types, payloads and waits.
namespace Maintenance {

enum FrameType : std::uint8_t {
  PasswordChange = 3,
  ClockSet = 94,
  FirmwareBlock = 101,
  FirmwareEnd = 102,
  CounterReset = 254,
  Restart = 255,
};

inline constexpr std::uint16_t ClockWaitTicks = 110;
inline constexpr std::uint16_t PasswordWaitTicks = 10;
inline constexpr char CounterResetPayload[] = "G";
inline constexpr char RestartPayload[] = "B";
inline constexpr char FirmwareEndPayload[] = "K";
inline constexpr int PasswordLength = 4;

// Year within the century, month, day, hour, minute and second as binary
// bytes, all taken from the one reading given: date and time can never
// straddle midnight.
QByteArray ClockPayload(const QDateTime& reading);

// Four digits, the only shape the login field takes: any other password
// would lock the user out at the next login.
bool IsDevicePassword(QStringView text);
QByteArray PasswordPayload(QStringView text);

}  // namespace Maintenance
