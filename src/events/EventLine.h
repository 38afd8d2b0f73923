#pragma once

#include <QColor>
#include <QString>

#include <optional>

#include "EventRecord.h"

// The coloured text line the pane shows for one event record.
struct EventLine {
  QString text;
  QColor colour;

  bool operator==(const EventLine&) const = default;
};

namespace EventText {

inline constexpr QColor Black{0, 0, 0};
inline constexpr QColor Red{255, 0, 0};
inline constexpr QColor DarkGreen{0, 128, 0};
inline constexpr QColor Blue{0, 0, 255};

// " 2024-03-05  14:07:09": a blank, the year, then month, day, hour, minute
// and second with a "0" before values below 10.
QString DateTimePiece(const EventRecord& record);
// The date and the time of that piece alone: "2024-03-05", "14:07:09".
QString DateText(const EventRecord& record);
QString TimeText(const EventRecord& record);
// " 23,5": a blank, both temperature bytes in plain decimal.
QString TemperaturePiece(const EventRecord& record);
// "23,5": the temperature piece without its blank.
QString TemperatureText(const EventRecord& record);

// The event text of a code as the line has it, blanks included (empty for
// the codes 0 to 3), its colour, and whether its line ends in the
// temperature.
QString TextOf(int code);
QColor ColourOf(int code);
bool CarriesTemperature(int code);

// The line of a record, or nothing for the codes 0 to 3.
std::optional<EventLine> Line(const EventRecord& record);

}  // namespace EventText
