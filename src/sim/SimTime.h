#pragma once

#include <chrono>

namespace tq7sim {

// The simulator never reads the clock itself: the caller passes the time in,
// so tests can run hours of device life in microseconds.
using SimClock = std::chrono::steady_clock;
using SimTime = SimClock::time_point;

}  // namespace tq7sim
