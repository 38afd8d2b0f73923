#include "TemperatureSeries.h"

#include <algorithm>
#include <array>

#include "EventLine.h"
#include "EventReading.h"

namespace {

constexpr std::array<int, 7> kMarkerCodes{11, 13, 12, 7, 8, 9, 10};

// Where the line between two readings passes at a moment: linear in time,
// held at the ends (a clock set back gives readings out of order).
double OnLine(const TemperatureSeries::Point& before, const TemperatureSeries::Point& after,
              const QDateTime& at) {
  const double span = double(before.at.msecsTo(after.at));
  if (span <= 0)
    return before.celsius;
  const double share = std::clamp(double(before.at.msecsTo(at)) / span, 0.0, 1.0);
  return before.celsius + share * (after.celsius - before.celsius);
}

}  // namespace

std::span<const int> TemperatureSeries::MarkerCodes() {
  return kMarkerCodes;
}

bool TemperatureSeries::IsMarker(int code) {
  return std::find(kMarkerCodes.begin(), kMarkerCodes.end(), code) != kMarkerCodes.end();
}

TemperatureSeries TemperatureSeries::Build(std::span<const EventRecord> records) {
  TemperatureSeries series;
  series.points.reserve(records.size());
  // Markers without a temperature of their own, with the number of readings
  // before them: they are put on the line once its next reading is known.
  struct Pending {
    std::size_t marker;
    std::size_t readingsBefore;
  };
  std::vector<Pending> pending;

  for (const EventRecord& record : records) {
    const int code = record.Code();
    const bool reading = EventText::CarriesTemperature(code);
    const bool marker = IsMarker(code);
    if (!reading && !marker)
      continue;
    const auto at = EventReading::LocalTime(record);
    if (!at) {
      ++series.undated;
      continue;
    }
    if (reading) {
      const double celsius = EventReading::Celsius(record);
      series.points.push_back({*at, celsius});
      if (marker)
        series.markers.push_back({*at, celsius, code});
      continue;
    }
    pending.push_back({series.markers.size(), series.points.size()});
    series.markers.push_back({*at, 0.0, code});
  }

  const auto& points = series.points;
  for (const Pending& p : pending) {
    Marker& m = series.markers[p.marker];
    if (points.empty())
      continue;
    if (p.readingsBefore == 0)
      m.celsius = points.front().celsius;
    else if (p.readingsBefore == points.size())
      m.celsius = points.back().celsius;
    else
      m.celsius = OnLine(points[p.readingsBefore - 1], points[p.readingsBefore], m.at);
  }
  return series;
}
