/*
 * Decodes the two-byte register length that opens a download and formats the printout's header
 * lines from it and from the current date and time. The count line divides the length, capped at
 * 32760, by the record size. The date and time lines pad each field with leading zeros.
 */
#include "RegisterHeader.h"

#include "EventRecord.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kSeparatorStars = 73;

QString Padded(int value, int width) {
  return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

}  // namespace

std::optional<RegisterHeader> RegisterHeader::Decode(QByteArrayView payload) {
  if (payload.size() < Size)
    return std::nullopt;
  const auto low = static_cast<std::uint8_t>(payload[0]);
  const auto high = static_cast<std::uint8_t>(payload[1]);
  // Little-endian: bytes 0x10 0x01 give 16 + 256 × 1 = 272, which is 34 records of eight bytes.
  return RegisterHeader{low + 256 * high};
}

int RegisterHeader::GaugeMaximum() const {
  // A length of 40000 is capped to 32760, which is 4095 records.
  return std::min(length, MostBytes);
}

QString RegisterHeader::CountLine() const {
  // The cut-off is strictly above: 32760 itself counts its 4095 records.
  const int count = GaugeMaximum() / EventRecord::Size;
  return QLatin1Char(' ') + QString::number(count) + QStringLiteral(" zdarzeń w pamięci");
}

QString RegisterHeader::DateLine(QDate today) {
  return QStringLiteral(" Wydruk zdarzeń z dnia :  ") + Padded(today.year(), 4) + QLatin1Char('-') +
         Padded(today.month(), 2) + QLatin1Char('-') + Padded(today.day(), 2);
}

QString RegisterHeader::TimeLine(QTime now) {
  return QStringLiteral(" Godzina wydruku zdarzeń : ") + Padded(now.hour(), 2) + QLatin1Char(':') +
         Padded(now.minute(), 2) + QLatin1Char(':') + Padded(now.second(), 2);
}

QString RegisterHeader::SeparatorLine() {
  return QLatin1Char(' ') + QString(kSeparatorStars, QLatin1Char('*'));
}
