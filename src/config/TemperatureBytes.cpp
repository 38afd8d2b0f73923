/*
 * Formats and steps the raw temperature bytes, so that spin-button presses stay inside the ranges
 * the device encodes.
 */
#include "TemperatureBytes.h"

namespace {
constexpr int kZero = 128;
constexpr int kNegativeQuarter = 129;  // -0,25
constexpr int kHighestUp = 127;        // +31,75
}  // namespace

QString FormatThreshold(std::uint8_t b) {
  return b >= kZero ? QStringLiteral("+%1").arg(b - kZero) : QStringLiteral("-%1").arg(kZero - b);
}

QString FormatCorrection(std::uint8_t b) {
  const QChar sign = b <= kZero ? u'+' : u'-';
  // With bit 7 set, the magnitude is the byte minus 128. The fraction is never padded: 2 shows
  // "+0,50" and 4 shows "+1,0".
  const int magnitude = b > 127 ? b - kZero : b;
  const int hundredths = magnitude * 25;
  // The decimal comma and no padding of the fraction, whatever the locale.
  return QStringLiteral("%1%2,%3").arg(sign).arg(hundredths / 100).arg(hundredths % 100);
}

std::uint8_t ThresholdStepUp(std::uint8_t b) {
  return b == 255 ? b : std::uint8_t(b + 1);
}

std::uint8_t ThresholdStepDown(std::uint8_t b) {
  return b == 0 ? b : std::uint8_t(b - 1);
}

std::uint8_t CorrectionStepUp(std::uint8_t k) {
  int v = k;
  // -0,25 steps up to 0; any other negative loses a quarter of magnitude (130 becomes 129), and a
  // positive gains one until 127 is held.
  if (v == kNegativeQuarter) {
    v = 0;
  } else {
    if (v < kZero)
      ++v;
    if (v >= kZero + 2)
      --v;
  }
  if (v == kZero)
    v = kHighestUp;
  return std::uint8_t(v);
}

std::uint8_t CorrectionStepDown(std::uint8_t k) {
  int v = k;
  if (v == 0) {
    v = kNegativeQuarter;
  } else {
    if (v < kZero)
      --v;
    // A negative grows in magnitude; 254 would become 255 and is held back at 254, which is
    // -31,50.
    if (v > kZero)
      v = (v + 1) % 256;
  }
  if (v == 255)
    v = 254;
  return std::uint8_t(v);
}

std::uint8_t PeriodStepUp(std::uint8_t v) {
  return v == 255 ? v : std::uint8_t(v + 1);
}

std::uint8_t PeriodStepDown(std::uint8_t v) {
  return v <= 1 ? v : std::uint8_t(v - 1);
}
