// The simulated recorder's service commands.
#include "SimDevice.h"

namespace tq7sim {

// An empty payload leaves the password unchanged and sends no reply.
void SimDevice::OnPasswordChange(const SimFrame& frame, SimTime now) {
  if (frame.payload.empty()) {
    return;
  }
  SetPassword(std::string(frame.payload.begin(), frame.payload.end()));
  Reply(3, {}, now);
}

void SimDevice::OnClockSet(const SimFrame& frame, SimTime now) {
  // The acknowledgement is sent only when the clock accepts the payload.
  if (maintenance_.SetClock(frame.payload, now)) {
    Reply(94, {}, now);
  }
}

void SimDevice::OnCounterReset(const SimFrame& frame, SimTime) {
  // Only the single byte 'G' resets the counters, and no reply is sent either way.
  if (frame.payload == Bytes{'G'}) {
    maintenance_.ResetCounters();
  }
}

void SimDevice::OnRestart(const SimFrame& frame, SimTime now) {
  // Only the single byte 'B' takes effect. It logs the client out, so only the bootloader answers
  // from then on.
  if (frame.payload == Bytes{'B'}) {
    loggedIn_ = false;
    bootloader_.Enter(now);
  }
}

}  // namespace tq7sim
