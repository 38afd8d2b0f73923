#pragma once

#include <QDateTime>

#include <vector>

// Where the chart's time axis puts its ticks: at round moments of local
// time (every 5 minutes, every 6 hours, at midnight, on Mondays, on the
// first of a month...), the finest step that gives no more than `most`
// ticks between `from` and `to`. Steps of a day or more fall at local
// midnight also across a change of summer time.
struct ChartTimeTicks {
  std::vector<QDateTime> at;
  // The steps are shorter than a day: the labels need the time of day.
  bool withTime = false;

  static ChartTimeTicks Between(const QDateTime& from, const QDateTime& to, int most);
};
