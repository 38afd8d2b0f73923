#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>

// One entry of the device's event register, eight unsigned bytes: year
// minus 2000, code and month, day, hour, minute, second, temperature whole
// and fractional part. No field is range-checked.
struct EventRecord {
  static constexpr int Size = 8;
  using Bytes = std::array<std::uint8_t, Size>;

  Bytes bytes{};

  // Nothing for a payload shorter than a record; extra bytes are ignored.
  static std::optional<EventRecord> Decode(QByteArrayView payload);

  int Year() const { return 2000 + bytes[0]; }
  int Code() const { return bytes[1] >> 4; }
  int Month() const { return bytes[1] & 0x0F; }
  int Day() const { return bytes[2]; }
  int Hour() const { return bytes[3]; }
  int Minute() const { return bytes[4]; }
  int Second() const { return bytes[5]; }
  int TemperatureWhole() const { return bytes[6]; }
  int TemperatureFraction() const { return bytes[7]; }
};
