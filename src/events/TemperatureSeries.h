#pragma once

#include <QDateTime>

#include <span>
#include <vector>

#include "EventRecord.h"

// What the temperature chart draws, built from the decoded records: the
// readings of the records that carry a temperature, and the alarm events as
// marked points. Both keep the order of the register.
struct TemperatureSeries {
  struct Point {
    QDateTime at;  // local time
    double celsius;

    bool operator==(const Point&) const = default;
  };
  struct Marker {
    QDateTime at;
    double celsius;  // where it sits on the line
    int code;

    bool operator==(const Marker&) const = default;
  };

  std::vector<Point> points;
  std::vector<Marker> markers;
  // Records the chart would show that have no valid date, left out.
  int undated = 0;

  // The marked events in the legend's order: high, low, back to normal,
  // mains lost and back, battery low and charged.
  static std::span<const int> MarkerCodes();
  static bool IsMarker(int code);

  // A reading for every record of the codes with a temperature (the periodic
  // log and the three temperature alarms), a marker for every alarm event.
  // An alarm with a temperature sits at it; the others sit on the line
  // where it passes at their time (the nearest reading when they lie beyond
  // either end, 0 when there is no reading at all).
  static TemperatureSeries Build(std::span<const EventRecord> records);
};
