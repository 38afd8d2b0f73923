#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace tq7sim {

// Switches that make the simulated recorder misbehave on purpose. They act on
// the device's replies only; what it receives is always decoded and logged.
struct SimFaults {
  int dropNext = 0;                        // replies still to be swallowed
  std::optional<std::uint8_t> dropType;    // swallow every reply of this type
  int corruptNext = 0;                     // replies still to go out with a wrong checksum
  bool split = false;                      // every byte in a write of its own
  bool merge = false;                      // hold a reply back, send it with the next one
  bool noise = false;                      // a few bytes (never 114) before each reply
  bool silent = false;                     // answer nothing at all
  std::optional<std::uint8_t> silentFrom;  // answer nothing once a frame of this type came
  bool silentFromTriggered = false;        // set by the device when that frame arrives
  std::chrono::milliseconds delay{0};      // every reply goes out this much later
  int unaskedRecords = 0;                  // event records to send with no download asked for
};

}  // namespace tq7sim
