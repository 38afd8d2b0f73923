/*
 * Builds the pane's coloured line for a record from a table indexed by event code, and exposes the
 * date, time and temperature pieces for the CSV export. The table's texts carry their own leading
 * and trailing blanks, and Line joins the pieces without adding any.
 */
#include "EventLine.h"

#include <array>

namespace EventText {
namespace {

struct CodeEntry {
  const char16_t* text;  // nullptr: the code adds no line
  bool withTemperature;
  QColor colour;
};

// By event code, the high nibble of byte 1.
const std::array<CodeEntry, 16> kCodes{{
    {nullptr, false, Black},
    {nullptr, false, Black},
    {nullptr, false, Black},
    {nullptr, false, Black},
    {u"       Zapis cykliczny temperatury  ", true, Black},
    {u"  Start urządzenia ", false, Black},
    {u"  Zestawienie łącza GSM ", false, Black},
    {u"  Brak 230V ", false, Red},
    {u"  Jest 230V ", false, DarkGreen},
    {u"  Bateria rozładowana ", false, Red},
    {u"  Bateria naładowana ", false, DarkGreen},
    {u"  Alarm!, Wysoka temperatura ", true, Red},
    {u"  Norma temperatury ", true, DarkGreen},
    {u"  Alarm!, Niska temperatura ", true, Blue},
    {u"  Brak czujnika temperatury ", false, Red},
    {u"  Czujnika temperatury sprawny ", false, DarkGreen},
}};

// Below 10 a "0" goes in front; nothing is cut from larger values.
QString TwoDigits(int value) {
  return value < 10 ? QLatin1Char('0') + QString::number(value) : QString::number(value);
}

// A code outside the nibble has no line, like the codes 0 to 3.
const CodeEntry& EntryOf(int code) {
  return code >= 0 && code < int(kCodes.size()) ? kCodes[static_cast<std::size_t>(code)]
                                                : kCodes[0];
}

}  // namespace

QString DateText(const EventRecord& r) {
  return QString::number(r.Year()) + QLatin1Char('-') + TwoDigits(r.Month()) + QLatin1Char('-') +
         TwoDigits(r.Day());
}

QString TimeText(const EventRecord& r) {
  return TwoDigits(r.Hour()) + QLatin1Char(':') + TwoDigits(r.Minute()) + QLatin1Char(':') +
         TwoDigits(r.Second());
}

QString DateTimePiece(const EventRecord& r) {
  return QLatin1Char(' ') + DateText(r) + QLatin1String("  ") + TimeText(r);
}

QString TemperatureText(const EventRecord& r) {
  // The fraction is printed unpadded: bytes 23 and 5 give "23,5", and bytes 23 and 15 give
  // "23,15".
  return QString::number(r.TemperatureWhole()) + QLatin1Char(',') +
         QString::number(r.TemperatureFraction());
}

QString TemperaturePiece(const EventRecord& r) {
  return QLatin1Char(' ') + TemperatureText(r);
}

QString TextOf(int code) {
  const char16_t* text = EntryOf(code).text;
  // A code with no line gives an empty QString.
  return text == nullptr ? QString() : QString::fromUtf16(text);
}

QColor ColourOf(int code) {
  return EntryOf(code).colour;
}

bool CarriesTemperature(int code) {
  return EntryOf(code).withTemperature;
}

std::optional<EventLine> Line(const EventRecord& record) {
  const CodeEntry& entry = EntryOf(record.Code());
  // Codes 0 to 3, and any code outside the table, give no line.
  if (entry.text == nullptr)
    return std::nullopt;
  // For code 11 at 14:07:09 with temperature bytes 23 and 5, the date piece ends in "14:07:09",
  // then comes "  Alarm!, Wysoka temperatura ", then " 23,5", so the event text has two blanks on
  // each side.
  QString text = DateTimePiece(record) + QString::fromUtf16(entry.text);
  if (entry.withTemperature)
    text += TemperaturePiece(record);
  // The colour comes from the same table entry, so code 11 is red.
  return EventLine{text, entry.colour};
}

}  // namespace EventText
