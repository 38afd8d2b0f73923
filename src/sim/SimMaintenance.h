// The recorder's service side: its clock as last set and the daily SMS and
// voice counters that the status frame reports.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "SimLiveStatus.h"
#include "SimTime.h"

namespace tq7sim {

// Year within the century, month, day, hour, minute, second.
using SimClockFields = std::array<std::uint8_t, 6>;

struct SimClockSetting {
  SimClockFields fields{};
  SimTime at;  // when it was set
};

class SimMaintenance {
 public:
  // Keeps a clock payload of six binary bytes that make a real date and
  // time (years 2000 to 2099); anything else is ignored (false).
  bool SetClock(std::span<const std::uint8_t> payload, SimTime now);
  const std::optional<SimClockSetting>& Clock() const { return clock_; }

  void SetCounters(std::uint8_t smsUsed, std::uint8_t callsUsed);
  void ResetCounters();
  std::uint64_t CounterResets() const { return counterResets_; }
  // Writes the counters into a status payload.
  void ApplyCounters(SimStatusBytes& status) const;

 private:
  std::optional<SimClockSetting> clock_;
  std::uint8_t smsUsed_ = 0;
  std::uint8_t callsUsed_ = 0;
  std::uint64_t counterResets_ = 0;
};

}  // namespace tq7sim
