// Feeds arbitrary bytes, eight a record, to what the chart and the CSV
// export make of a downloaded register: no stamp or temperature byte may
// lead them astray.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "events/EventRecord.h"
#include "events/HistoryCsv.h"
#include "events/TemperatureSeries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<EventRecord> records;
  std::size_t lines = 0;
  for (std::size_t at = 0; at + EventRecord::Size <= size; at += EventRecord::Size) {
    const QByteArrayView payload(reinterpret_cast<const char*>(data + at), EventRecord::Size);
    records.push_back(*EventRecord::Decode(payload));
    lines += records.back().Code() >= 4;
  }

  const TemperatureSeries series = TemperatureSeries::Build(records);
  if (series.points.size() + series.markers.size() + std::size_t(series.undated) >
      2 * records.size())
    __builtin_trap();
  for (const auto& p : series.points) {
    if (!p.at.isValid() || !std::isfinite(p.celsius) || p.celsius < 0 || p.celsius >= 256)
      __builtin_trap();
  }
  for (const auto& m : series.markers) {
    if (!m.at.isValid() || !std::isfinite(m.celsius) || !TemperatureSeries::IsMarker(m.code))
      __builtin_trap();
  }

  const QByteArray csv = HistoryCsv::Bytes(records);
  if (!csv.startsWith(QByteArray(HistoryCsv::ByteOrderMark) + HistoryCsv::HeaderLine) ||
      std::size_t(csv.count("\r\n")) != lines + 1 || csv.count('\n') != csv.count("\r\n"))
    __builtin_trap();
  return 0;
}
