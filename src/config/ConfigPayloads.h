#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>

#include "ConfigValues.h"

// Payloads of the configuration frames, to and from plain values.

// The flags byte of the options block. The device reports the confirmation
// and automatic-test boxes one bit higher than it is sent them.
std::uint8_t EncodeOptionsFlags(const OptionBoxes& boxes);  // as written (type 41)
OptionBoxes DecodeOptionsFlags(std::uint8_t flags);         // as read (type 40)

// The 80 boxes as 10 bytes, one per row and tab, column "1" in bit 7.
std::array<std::uint8_t, kMatrixBytes> EncodeNotifyMatrix(const NotifyMatrix& matrix);
// Missing bytes count as zero; bytes past the tenth are ignored.
NotifyMatrix DecodeNotifyMatrix(QByteArrayView bytes);

// The payload of the write frame of this odd type, from the values. Throws
// EConvertError when a number field of the block does not hold a number.
QByteArray BuildConfigPayload(std::uint8_t writeType, const ConfigValues& values);

// Puts the value of a received parameter (an even type) into the values:
// only that parameter's part changes. False, with nothing changed, for a
// type that is not a parameter or a block shorter than its layout.
bool DecodeConfigPayload(std::uint8_t readType, QByteArrayView payload, ConfigValues& values);

// The operator whose number, with one zero byte after it, is exactly this
// payload; the "other" item when none is.
int OperatorOfPayload(QByteArrayView payload);
// The operator whose number is exactly this text; the "other" item when none is.
int OperatorOfText(const QString& text);

// A received text: up to its first zero byte, in the device's code page.
QString TextOfPayload(QByteArrayView payload);
