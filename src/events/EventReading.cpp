#include "EventReading.h"

namespace EventReading {

std::optional<QDateTime> LocalTime(const EventRecord& r) {
  const QDate date(r.Year(), r.Month(), r.Day());
  const QTime time(r.Hour(), r.Minute(), r.Second());
  if (!date.isValid() || !time.isValid())
    return std::nullopt;
  const QDateTime stamp(date, time);
  if (stamp.isValid())
    return stamp;
  // A time the spring clock change skips: the recorder's clock had not
  // moved on yet, so it is read in the time before the change.
  const QDateTime reread = date.startOfDay().addMSecs(time.msecsSinceStartOfDay());
  if (!reread.isValid())
    return std::nullopt;
  return reread;
}

double Celsius(const EventRecord& r) {
  // The fraction's digits follow the comma: 5 is five tenths, 15 fifteen
  // hundredths, 150 a hundred and fifty thousandths.
  int divisor = 10;
  while (r.TemperatureFraction() >= divisor)
    divisor *= 10;
  return r.TemperatureWhole() + double(r.TemperatureFraction()) / divisor;
}

}  // namespace EventReading
