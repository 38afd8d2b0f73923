#include "ChartTimeTicks.h"

#include <algorithm>
#include <array>

namespace {

enum class Unit { Minute, Day, Month };

struct Step {
  Unit unit;
  int count;  // minutes, days or months
};

constexpr int kMinutesADay = 24 * 60;
constexpr qint64 kSecsAMinute = 60;
constexpr qint64 kSecsADay = 24 * 60 * 60;
constexpr qint64 kSecsAMonth = 30 * kSecsADay;

// From fine to coarse. Steps of days are whole multiples of their length
// counted in Julian days, whose day 0 was a Monday: weeks start on Mondays.
constexpr std::array<Step, 20> kSteps{{
    {Unit::Minute, 1},   {Unit::Minute, 2},   {Unit::Minute, 5},   {Unit::Minute, 10},
    {Unit::Minute, 15},  {Unit::Minute, 30},  {Unit::Minute, 60},  {Unit::Minute, 120},
    {Unit::Minute, 180}, {Unit::Minute, 360}, {Unit::Minute, 720}, {Unit::Day, 1},
    {Unit::Day, 2},      {Unit::Day, 7},      {Unit::Day, 14},     {Unit::Month, 1},
    {Unit::Month, 2},    {Unit::Month, 3},    {Unit::Month, 6},    {Unit::Month, 12},
}};

constexpr qint64 kUnitSecs[] = {kSecsAMinute, kSecsADay, kSecsAMonth};

qint64 Seconds(const Step& step) {
  return step.count * kUnitSecs[static_cast<int>(step.unit)];
}

Step Choose(qint64 span, int most) {
  for (const Step& step : kSteps) {
    if (span / Seconds(step) + 1 <= most)
      return step;
  }
  // Centuries of history: whole numbers of years.
  const qint64 years = span / (12 * kSecsAMonth * (most - 1)) + 1;
  return {Unit::Month, int(12 * years)};
}

qint64 RoundUp(qint64 value, qint64 step) {
  return (value + step - 1) / step * step;
}

QDateTime Midnight(QDate day) {
  return QDateTime(day, QTime(0, 0));
}

// Every moment is built from its local date and time of day, so the steps
// stay on round local times when the clock changes; a local time that the
// change skips is left out.
template <class Moment>
std::vector<QDateTime> Collect(qint64 first, const QDateTime& from, const QDateTime& to,
                               qint64 step, const Moment& moment) {
  std::vector<QDateTime> out;
  for (qint64 i = first;; i += step) {
    const QDateTime at = moment(i);
    if ((at.isValid() && at > to) || at.date() > to.date())
      break;
    if (at.isValid() && at >= from)
      out.push_back(at);
  }
  return out;
}

}  // namespace

ChartTimeTicks ChartTimeTicks::Between(const QDateTime& from, const QDateTime& to, int most) {
  ChartTimeTicks ticks;
  if (!from.isValid() || !to.isValid() || to < from)
    return ticks;
  const Step step = Choose(from.secsTo(to), std::max(2, most));
  const QDate day = from.date();
  switch (step.unit) {
    case Unit::Minute: {
      // Minutes counted from the midnight before `from`.
      ticks.withTime = true;
      const qint64 minute = from.time().msecsSinceStartOfDay() / 60000;
      ticks.at = Collect(RoundUp(minute, step.count), from, to, step.count, [&](qint64 m) {
        return QDateTime(day.addDays(m / kMinutesADay),
                         QTime(0, 0).addSecs(int(m % kMinutesADay * kSecsAMinute)));
      });
      break;
    }
    case Unit::Day:
      ticks.at = Collect(RoundUp(day.toJulianDay(), step.count), from, to, step.count,
                         [](qint64 julian) { return Midnight(QDate::fromJulianDay(julian)); });
      break;
    case Unit::Month:
      ticks.at = Collect(
          RoundUp(day.year() * 12 + day.month() - 1, step.count), from, to, step.count,
          [](qint64 month) { return Midnight(QDate(int(month / 12), int(month % 12) + 1, 1)); });
      break;
  }
  return ticks;
}
