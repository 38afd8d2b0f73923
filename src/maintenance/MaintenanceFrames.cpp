/*
 * Builds the payloads of the clock and password service frames and checks a password's shape.
 */
#include "MaintenanceFrames.h"

#include <algorithm>

#include "link/Cp1250.h"

namespace Maintenance {

QByteArray ClockPayload(const QDateTime& reading) {
  const QDate date = reading.date();
  const QTime time = reading.time();
  constexpr int kCentury = 100;
  // Taking the remainder twice keeps the result in 0..99 even for a negative year: -1 gives (-1 %
  // 100 + 100) % 100 = 99, and 2024 gives 24.
  const int year = (date.year() % kCentury + kCentury) % kCentury;
  const int fields[] = {year, date.month(), date.day(), time.hour(), time.minute(), time.second()};
  QByteArray payload;
  payload.reserve(std::size(fields));
  for (int field : fields)
    payload.append(char(std::uint8_t(field)));
  return payload;
}

bool IsDevicePassword(QStringView text) {
  return text.size() == PasswordLength &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QByteArray PasswordPayload(QStringView text) {
  return Cp1250::Encode(text);
}

}  // namespace Maintenance
