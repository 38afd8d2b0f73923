#include "SimLiveStatus.h"

#include <algorithm>

namespace tq7sim {
namespace {

// How long the modem stays in each state 0..15 before the next one; network
// registration takes longest. Together they make ten seconds to state 16.
constexpr std::array<int, kModemConnected> kModemDwellMs = {
    400,         // off
    500,  500,   // switching on
    600,         // detecting the modem
    400,  400,   // SIM check
    500,  500,   // PIN
    1500, 1500,  // network login
    400,  400,   // SMS set-up
    500,         // SMS centre
    700,  700,   // login check
    500,         // signal level
};

std::uint8_t ModemStateAfter(std::chrono::milliseconds elapsed) {
  long long left = elapsed.count();
  for (std::size_t state = 0; state < kModemDwellMs.size(); ++state) {
    left -= kModemDwellMs[state];
    if (left < 0) {
      return static_cast<std::uint8_t>(state);
    }
  }
  return kModemConnected;
}

constexpr int kTempLowest = 100;    // 1.00 degrees
constexpr int kTempHighest = 1000;  // 10.00 degrees
constexpr int kTempMaxDriftPerSecond = 8;
constexpr int kTempJitter = 3;
constexpr int kRssiLowest = 12;
constexpr int kRssiHighest = 22;
constexpr int kChargeSecondsPerPercent = 10;
constexpr int kDrainSecondsPerPercent = 20;
constexpr int kBatteryFaultBelow = 10;

std::uint8_t ZoneOf(int hundredths) {
  if (hundredths < kZoneMinHundredths) {
    return 0;
  }
  if (hundredths > kZoneMaxHundredths) {
    return 2;
  }
  return 1;
}

}  // namespace

SimLiveStatus::SimLiveStatus(std::uint64_t seed, SimTime powerOn) : rng_(seed), powerOn_(powerOn) {
  nextTargetChange_ = Uniform(30, 90);
  for (Toggle* toggle : {&in1_, &in2_, &supply_}) {
    toggle->nextFlip = Uniform(20, 60);
  }
}

int SimLiveStatus::Uniform(int low, int high) {
  const auto span = static_cast<std::uint64_t>(high - low + 1);
  return low + static_cast<int>(rng_() % span);
}

void SimLiveStatus::Flip(Toggle& toggle, long second) {
  if (second >= toggle.nextFlip) {
    toggle.on = !toggle.on;
    toggle.nextFlip = second + Uniform(20, 60);
  }
}

void SimLiveStatus::Step(long second) {
  // The fridge heads for a target that moves every half minute to minute and
  // a half (door opened, defrost, ...), with a little jitter on the way.
  if (second >= nextTargetChange_) {
    targetHundredths_ = Uniform(kTempLowest, kTempHighest);
    nextTargetChange_ = second + Uniform(30, 90);
  }
  const int drift = std::clamp(targetHundredths_ - tempHundredths_, -kTempMaxDriftPerSecond,
                               kTempMaxDriftPerSecond);
  tempHundredths_ = std::clamp(tempHundredths_ + drift + Uniform(-kTempJitter, kTempJitter),
                               kTempLowest, kTempHighest);

  if (Uniform(0, 3) == 0) {
    rssi_ = std::clamp(rssi_ + (Uniform(0, 1) == 0 ? -1 : 1), kRssiLowest, kRssiHighest);
  }

  Flip(in1_, second);
  Flip(in2_, second);
  Flip(supply_, second);

  ++batteryTicks_;
  if (supply_.on && batteryTicks_ >= kChargeSecondsPerPercent) {
    battery_ = std::min(100, battery_ + 1);
    batteryTicks_ = 0;
  } else if (!supply_.on && batteryTicks_ >= kDrainSecondsPerPercent) {
    battery_ = std::max(0, battery_ - 1);
    batteryTicks_ = 0;
  }
}

SimStatusBytes SimLiveStatus::At(SimTime now) {
  const auto elapsed =
      std::max(std::chrono::milliseconds{0},
               std::chrono::duration_cast<std::chrono::milliseconds>(now - powerOn_));
  const long seconds = static_cast<long>(elapsed.count() / 1000);
  while (stepsDone_ < seconds) {
    ++stepsDone_;
    Step(stepsDone_);
  }

  const std::uint8_t modem = ModemStateAfter(elapsed);
  const std::uint8_t zone = ZoneOf(tempHundredths_);
  std::uint8_t flags = 0;
  flags |= in1_.on ? kFlagIn1 : 0;
  flags |= in2_.on ? kFlagIn2 : 0;
  flags |= battery_ < kBatteryFaultBelow ? kFlagBatteryFault : 0;
  flags |= battery_ == 100 ? kFlagCharged : 0;
  flags |= supply_.on ? kFlagSupply : 0;
  flags |= zone != 1 ? kFlagOut1 : 0;   // OUT1 is the temperature alarm output
  flags |= supply_.on ? 0 : kFlagOut2;  // OUT2 signals a lost supply

  SimStatusBytes bytes{};
  bytes[kStatusFlags] = flags;
  bytes[kStatusEvents] = 0;
  bytes[kStatusModem] = modem;
  bytes[kStatusRssi] = modem == kModemConnected ? static_cast<std::uint8_t>(rssi_) : kRssiUnknown;
  bytes[kStatusSmsUsed] = 0;
  bytes[kStatusCallsUsed] = 0;
  bytes[kStatusBattery] = static_cast<std::uint8_t>(battery_);
  bytes[kStatusTempWhole] = static_cast<std::uint8_t>(tempHundredths_ / 100);
  bytes[kStatusTempHundredths] = static_cast<std::uint8_t>(tempHundredths_ % 100);
  bytes[kStatusZone] = zone;
  return bytes;
}

}  // namespace tq7sim
