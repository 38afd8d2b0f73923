#pragma once

#include <QString>

#include <cstdint>

// The temperature block's bytes: thresholds in whole degrees plus 128, the
// correction as sign (bit 7) and magnitude in quarter degrees.

// "+2" for 130, "-128" for 0.
QString FormatThreshold(std::uint8_t b);
// "+1,25" for 5, "-0,25" for 129; 128 (a negative zero) shows "+0,0".
QString FormatCorrection(std::uint8_t b);

// One press of a threshold's spin button: a whole degree, held at the ends.
std::uint8_t ThresholdStepUp(std::uint8_t b);
std::uint8_t ThresholdStepDown(std::uint8_t b);
// One press of the correction's spin button: a quarter degree; the buttons
// reach +31,75 upwards and -31,50 downwards.
std::uint8_t CorrectionStepUp(std::uint8_t k);
std::uint8_t CorrectionStepDown(std::uint8_t k);
// One press of the record period's spin button, on the low 8 bits of its
// value: 1 to 255.
std::uint8_t PeriodStepUp(std::uint8_t v);
std::uint8_t PeriodStepDown(std::uint8_t v);
