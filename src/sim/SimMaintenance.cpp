/*
 * Stores a validated clock setting together with when it was set, and the SMS and call counters.
 * ApplyCounters copies those counters into a status payload built elsewhere.
 */
#include "SimMaintenance.h"

#include <algorithm>

namespace tq7sim {
namespace {

constexpr std::array<std::uint8_t, 12> kDaysInMonth = {31, 28, 31, 30, 31, 30,
                                                       31, 31, 30, 31, 30, 31};

int DaysIn(int yearInCentury, int month) {
  // Within 2000..2099 every fourth year is a leap year.
  const bool leap = yearInCentury % 4 == 0;
  // For example, year 24 and month 2 give 28 + 1 = 29. The caller must pass a month from 1 to 12.
  return kDaysInMonth[static_cast<std::size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
}

}  // namespace

bool SimMaintenance::SetClock(std::span<const std::uint8_t> payload, SimTime now) {
  SimClockFields f{};
  if (payload.size() != f.size()) {
    return false;
  }
  std::copy(payload.begin(), payload.end(), f.begin());
  const auto [year, month, day, hour, minute, second] = f;
  // The month checks run first, so DaysIn never indexes its table out of range. The fields are
  // unsigned bytes, so the other fields need only upper bounds.
  if (year > 99 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month) || hour > 23 ||
      minute > 59 || second > 59) {
    return false;
  }
  clock_ = SimClockSetting{f, now};
  return true;
}

void SimMaintenance::SetCounters(std::uint8_t smsUsed, std::uint8_t callsUsed) {
  smsUsed_ = smsUsed;
  callsUsed_ = callsUsed;
}

void SimMaintenance::ResetCounters() {
  SetCounters(0, 0);
  ++counterResets_;
}

void SimMaintenance::ApplyCounters(SimStatusBytes& status) const {
  status[kStatusSmsUsed] = smsUsed_;
  status[kStatusCallsUsed] = callsUsed_;
}

}  // namespace tq7sim
