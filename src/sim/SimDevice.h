// The simulated recorder's protocol state machine: bytes in, timed writes out.
// Not thread-safe; SimPtyServer serialises access.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "SimConfigStore.h"
#include "SimBootloader.h"
#include "SimEventRegister.h"
#include "SimFaults.h"
#include "SimFrame.h"
#include "SimLiveStatus.h"
#include "SimMaintenance.h"
#include "SimTime.h"

namespace tq7sim {

struct SimDeviceOptions {
  std::string password = "6913";
  std::uint8_t version = 58;  // shown by the configurator as version 2.0
  std::uint64_t seed = 1;
  int events = SimEventRegister::kDefaultEvents;  // records in the event register
};

// One write() on the line, not to go out before `due`.
struct SimWrite {
  SimTime due;
  Bytes bytes;
};

struct SimReceivedFrame {
  SimTime at;
  std::uint8_t type = 0;
  Bytes payload;
  Bytes raw;
};

class SimDevice {
 public:
  // Oldest entries of the received log are forgotten past this many.
  static constexpr std::size_t kLogLimit = 10000;
  // A frame left incomplete for longer than this is thrown away, as a real
  // receiver would after a client died mid-frame.
  static constexpr std::chrono::milliseconds kInterByteTimeout{1000};

  SimDevice(SimDeviceOptions options, SimTime powerOn);

  void Receive(std::span<const std::uint8_t> bytes, SimTime now);

  // Removes and returns the writes due at `now`, in order.
  std::vector<SimWrite> TakeDue(SimTime now);
  std::optional<SimTime> NextDue() const;

  // Sends a frame of the device's own accord, through the same fault
  // switches as every reply.
  void Send(std::uint8_t type, std::span<const std::uint8_t> payload, SimTime now) {
    Reply(type, payload, now);
  }

  // The event register's stream sends as the line takes it: the server
  // feeds it about `room` bytes whenever the line has drained that far.
  bool StreamPending() const { return events_.Streaming() || faults_.unaskedRecords > 0; }
  void FeedStream(SimTime now, std::size_t room);
  SimEventRegister& Events() { return events_; }

  SimFaults& Faults() { return faults_; }
  const SimFaults& Faults() const { return faults_; }

  const std::deque<SimReceivedFrame>& ReceivedLog() const { return log_; }
  std::uint64_t ReceivedTotal() const { return receivedTotal_; }
  std::uint64_t ReceivedCount(std::uint8_t type) const { return receivedByType_[type]; }

  SimConfigStore& Config() { return config_; }

  bool LoggedIn() const { return loggedIn_; }
  const SimDeviceOptions& Options() const { return options_; }
  void SetPassword(std::string password) { options_.password = std::move(password); }
  void SetVersion(std::uint8_t version) { options_.version = version; }
  SimMaintenance& Maintenance() { return maintenance_; }
  SimBootloader& Bootloader() { return bootloader_; }

 private:
  using HandlerFn = void (SimDevice::*)(const SimFrame&, SimTime);
  struct Handler {
    std::uint8_t type;
    bool needsLogin;
    HandlerFn handle;
    std::uint8_t lastType = 0;  // handles type to lastType, when above type
  };
  static const Handler kHandlers[];
  static const Handler* FindHandler(std::uint8_t type);

  void Handle(const SimFrame& frame, SimTime now);
  void Reply(std::uint8_t type, std::span<const std::uint8_t> payload, SimTime now);
  void Queue(Bytes bytes, SimTime now);
  Bytes Noise();

  void OnLogin(const SimFrame& frame, SimTime now);
  void OnLogout(const SimFrame& frame, SimTime now);
  void OnStatus(const SimFrame& frame, SimTime now);
  void OnConfig(const SimFrame& frame, SimTime now);
  // Service commands, in SimDeviceMaintenance.cpp.
  void OnPasswordChange(const SimFrame& frame, SimTime now);
  void OnClockSet(const SimFrame& frame, SimTime now);
  void OnCounterReset(const SimFrame& frame, SimTime now);
  void OnRestart(const SimFrame& frame, SimTime now);
  void OnHistoryRequest(const SimFrame& frame, SimTime now);
  void OnHistoryStop(const SimFrame& frame, SimTime now);
  void OnHistoryClear(const SimFrame& frame, SimTime now);

  SimDeviceOptions options_;
  SimFaults faults_;
  SimFrameDecoder decoder_{kStartToDevice};
  SimLiveStatus status_;
  SimConfigStore config_;
  SimMaintenance maintenance_;
  SimBootloader bootloader_;
  SimEventRegister events_;
  std::mt19937_64 noiseRng_;
  bool loggedIn_ = false;
  std::optional<SimTime> lastReceive_;
  std::deque<SimWrite> outbox_;
  SimTime lastDue_;
  Bytes held_;  // a reply kept back by the merge fault
  std::deque<SimReceivedFrame> log_;
  std::uint64_t receivedTotal_ = 0;
  std::array<std::uint64_t, 256> receivedByType_{};
};

}  // namespace tq7sim
