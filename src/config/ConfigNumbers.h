#pragma once

#include <QString>

#include <cstdint>

// The integer value of a number field's text; throws EConvertError when the
// text is not a whole number (an empty field, say).
int ToInteger(const QString& text);
// The low 8 bits of that value, as numbers are sent and stored.
std::uint8_t ToByte(const QString& text);
