#pragma once

#include <span>
#include <vector>

#include "EventRecord.h"
#include "RegisterHeader.h"

// The decoded records the pane has shown since it was last emptied, in the
// order they came, as plain values for the chart and the export. Trace
// lines are no records and never get here.
class EventLog {
 public:
  // A whole register fits without the store growing during a download.
  static constexpr int ReservedRecords = RegisterHeader::MostBytes / EventRecord::Size;

  EventLog();

  // Constant time: the stream must not slow down for the store.
  void Append(const EventRecord& record) { records_.push_back(record); }
  void Clear() { records_.clear(); }

  std::span<const EventRecord> Records() const { return records_; }
  bool Empty() const { return records_.empty(); }

 private:
  std::vector<EventRecord> records_;
};
