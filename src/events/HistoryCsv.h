#pragma once

#include <QByteArray>

#include <span>

#include "EventRecord.h"

// The downloaded records as a CSV file for spreadsheets set to Polish:
// UTF-8 with a byte order mark (without it a spreadsheet takes the file for
// the system's 8-bit code page and garbles "ą", "ł"...), the header line
// "data;czas;kod;zdarzenie;temperatura", fields split by semicolons, every
// line ended by CR LF, the last one too.
//
// One line a record that the pane shows a line for, in the register's
// order; the codes 0 to 3 have no line and no text and are left out, as
// trace lines are (they are no records). The fields:
//   data         "2024-03-05", as the pane prints it, unchecked
//   czas         "14:07:09", likewise
//   kod          the event code in decimal, 4 to 15
//   zdarzenie    the pane's event text without its leading and trailing
//                blanks, "Alarm!, Wysoka temperatura"
//   temperatura  "23,5" with the decimal comma, as the pane prints it; an
//                empty field (nothing after the last semicolon) for the
//                events that carry no temperature
// No text holds a semicolon, a quote or a line end, so nothing is quoted.
namespace HistoryCsv {

inline constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";
inline constexpr char HeaderLine[] = "data;czas;kod;zdarzenie;temperatura";

QByteArray Bytes(std::span<const EventRecord> records);

}  // namespace HistoryCsv
