// A plausible event register for the simulated recorder: weeks of a cold
// room logging its temperature every hour with a daily swing, a door left
// open now and then (a short rise with a high alarm), mains failures during
// which the battery keeps the recorder going while the room warms, a
// thermostat failing for hours, inputs switching, now and then a lost
// sensor.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tq7sim {

// Year - 2000, code << 4 | month, day, hour, minute, second, temperature
// whole degrees, tenths.
using SimEventRecord = std::array<std::uint8_t, 8>;

// Event codes as the recorder stores them. Inputs are kept too, though the
// configurator shows no line for them.
enum SimEventCode : std::uint8_t {
  kEventIn1On = 0,
  kEventIn1Off = 1,
  kEventIn2On = 2,
  kEventIn2Off = 3,
  kEventTemperatureLog = 4,
  kEventStart = 5,
  kEventGsmLink = 6,
  kEventMainsLost = 7,
  kEventMainsBack = 8,
  kEventBatteryLow = 9,
  kEventBatteryCharged = 10,
  kEventTemperatureHigh = 11,
  kEventTemperatureNormal = 12,
  kEventTemperatureLow = 13,
  kEventSensorLost = 14,
  kEventSensorBack = 15,
};

inline std::uint8_t SimEventCodeOf(const SimEventRecord& record) {
  return record[1] >> 4;
}

// `count` records in time order, the same for the same seed.
std::vector<SimEventRecord> MakeSimHistory(int count, std::uint64_t seed);

}  // namespace tq7sim
