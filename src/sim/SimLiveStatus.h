// The live values of the simulated recorder: modem start-up, signal level,
// a fridge temperature drifting between about 1 and 10 degrees, inputs and
// supply that toggle now and then, and the battery.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "SimTime.h"

namespace tq7sim {

using SimStatusBytes = std::array<std::uint8_t, 10>;

// Positions in the status payload.
enum SimStatusByte : std::size_t {
  kStatusFlags = 0,
  kStatusEvents = 1,
  kStatusModem = 2,
  kStatusRssi = 3,
  kStatusSmsUsed = 4,
  kStatusCallsUsed = 5,
  kStatusBattery = 6,
  kStatusTempWhole = 7,
  kStatusTempHundredths = 8,
  kStatusZone = 9,
};

// Bits of the flags byte.
enum SimStatusFlag : std::uint8_t {
  kFlagIn1 = 1 << 0,
  kFlagIn2 = 1 << 1,
  kFlagBatteryFault = 1 << 3,
  kFlagCharged = 1 << 4,
  kFlagSupply = 1 << 5,
  kFlagOut1 = 1 << 6,
  kFlagOut2 = 1 << 7,
};

inline constexpr std::uint8_t kModemConnected = 16;
inline constexpr std::uint8_t kRssiUnknown = 99;
inline constexpr int kZoneMinHundredths = 200;  // MIN threshold, +2 degrees
inline constexpr int kZoneMaxHundredths = 800;  // MAX threshold, +8 degrees

// Deterministic for a seed: the random walk advances in whole seconds since
// power-up, so the values at a given time do not depend on how often or when
// they were asked for.
class SimLiveStatus {
 public:
  SimLiveStatus(std::uint64_t seed, SimTime powerOn);

  // Time that runs backwards is taken as no time passing.
  SimStatusBytes At(SimTime now);

 private:
  struct Toggle {
    bool on;
    long nextFlip;
  };

  void Step(long second);
  int Uniform(int low, int high);
  void Flip(Toggle& toggle, long second);

  std::mt19937_64 rng_;
  SimTime powerOn_;
  long stepsDone_ = 0;
  int tempHundredths_ = 500;
  int targetHundredths_ = 500;
  long nextTargetChange_ = 0;
  int rssi_ = 17;
  Toggle in1_{true, 0};
  Toggle in2_{false, 0};
  Toggle supply_{true, 0};
  int battery_ = 80;
  int batteryTicks_ = 0;
};

}  // namespace tq7sim
