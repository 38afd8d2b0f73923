#pragma once

#include <QDateTime>

#include <optional>

#include "EventRecord.h"

// A record's stamp and temperature as values rather than text.
namespace EventReading {

// The stamp in local time, as the recorder's clock (set from the PC) keeps
// it; nothing when a field is outside its calendar range (month 13, 31
// April, hour 24...). A time that the spring clock change skips (02:30 on
// that night) is taken as the moment it would have been before the change
// (03:30 summer time).
std::optional<QDateTime> LocalTime(const EventRecord& record);

// The temperature as the pane shows it: the whole byte, a comma, then the
// fraction byte's decimal digits, read as the decimal fraction they spell.
// Bytes 23 and 5 show "23,5" and read 23.5; 23 and 15 show "23,15" and read
// 23.15; a fraction byte of 0 reads .0. Both bytes are unsigned, as the pane
// prints them: no sign is guessed for values below zero.
double Celsius(const EventRecord& record);

}  // namespace EventReading
