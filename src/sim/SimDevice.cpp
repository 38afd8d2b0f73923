#include "SimDevice.h"

#include <algorithm>
#include <utility>

namespace tq7sim {
namespace {

constexpr std::uint8_t kAccepted = 'T';
constexpr std::uint8_t kRefused = 'N';
constexpr std::uint8_t kLogoutDone = 'W';
constexpr std::uint8_t kHistoryDone[] = {'x'};
constexpr int kMaxNoiseBytes = 4;
// Keeps the noise stream apart from the live values, so switching noise on
// does not change what the status frames report.
constexpr std::uint64_t kNoiseSeedSalt = 0x6e6f697365ULL;

}  // namespace

// Frames a device that is not logged in still answers are marked
// needsLogin = false. Type 0 (the wake-up string before a login) has no entry
// and so no reply, like every type not listed. The restart (255) starts a
// firmware update too, on a device nobody has logged in to.
// clang-format off
const SimDevice::Handler SimDevice::kHandlers[] = {
    {1, false, &SimDevice::OnLogin},
    {2, true, &SimDevice::OnLogout},
    {3, true, &SimDevice::OnPasswordChange},
    {94, true, &SimDevice::OnClockSet},
    {253, true, &SimDevice::OnStatus},
    {SimConfigStore::kFirstType, true, &SimDevice::OnConfig, SimConfigStore::kLastType},
    {254, true, &SimDevice::OnCounterReset},
    {255, false, &SimDevice::OnRestart},
    // The event register; a stop request is honoured whoever is logged in.
    {93, true, &SimDevice::OnHistoryRequest},
    {95, false, &SimDevice::OnHistoryStop},
    {96, true, &SimDevice::OnHistoryClear},
};
// clang-format on

const SimDevice::Handler* SimDevice::FindHandler(std::uint8_t type) {
  static const auto byType = [] {
    std::array<const Handler*, 256> table{};
    for (const Handler& handler : kHandlers) {
      for (int type = handler.type; type <= std::max(handler.type, handler.lastType); ++type)
        table[std::size_t(type)] = &handler;
    }
    return table;
  }();
  return byType[type];
}

SimDevice::SimDevice(SimDeviceOptions options, SimTime powerOn)
    : options_(std::move(options)),
      status_(options_.seed, powerOn),
      events_(options_.events, options_.seed),
      noiseRng_(options_.seed ^ kNoiseSeedSalt),
      lastDue_(powerOn) {}

void SimDevice::Receive(std::span<const std::uint8_t> bytes, SimTime now) {
  if (lastReceive_ && now - *lastReceive_ > kInterByteTimeout) {
    decoder_.Reset();
  }
  lastReceive_ = now;
  for (const SimFrame& frame : decoder_.Feed(bytes)) {
    Handle(frame, now);
  }
}

void SimDevice::Handle(const SimFrame& frame, SimTime now) {
  log_.push_back({now, frame.type, frame.payload, frame.raw});
  if (log_.size() > kLogLimit) {
    log_.pop_front();
  }
  ++receivedTotal_;
  ++receivedByType_[frame.type];

  if (faults_.silentFrom && *faults_.silentFrom == frame.type) {
    faults_.silentFromTriggered = true;
  }
  if (bootloader_.Active(now)) {
    Bytes answer = bootloader_.Handle(frame, now);
    if (!answer.empty() && !faults_.silent) {
      Queue(std::move(answer), now);  // in one write, outside any frame
    }
    return;
  }
  const Handler* handler = FindHandler(frame.type);
  if (handler == nullptr || (handler->needsLogin && !loggedIn_)) {
    return;
  }
  (this->*handler->handle)(frame, now);
}

void SimDevice::OnLogin(const SimFrame& frame, SimTime now) {
  const std::string& password = options_.password;
  loggedIn_ =
      std::equal(frame.payload.begin(), frame.payload.end(), password.begin(), password.end(),
                 [](std::uint8_t byte, char c) { return byte == static_cast<std::uint8_t>(c); });
  const std::uint8_t reply[] = {loggedIn_ ? kAccepted : kRefused, options_.version};
  Reply(1, reply, now);
}

void SimDevice::OnLogout(const SimFrame&, SimTime now) {
  loggedIn_ = false;
  const std::uint8_t reply[] = {kLogoutDone};
  Reply(2, reply, now);
}

void SimDevice::OnStatus(const SimFrame&, SimTime now) {
  SimStatusBytes status = status_.At(now);
  maintenance_.ApplyCounters(status);
  Reply(253, status, now);
}

void SimDevice::OnConfig(const SimFrame& frame, SimTime now) {
  Reply(frame.type, config_.Handle(frame.type, frame.payload), now);
}

void SimDevice::OnHistoryRequest(const SimFrame&, SimTime) {
  events_.StartDownload();
}

void SimDevice::OnHistoryStop(const SimFrame&, SimTime now) {
  events_.Stop();
  Reply(95, kHistoryDone, now);
}

void SimDevice::OnHistoryClear(const SimFrame&, SimTime now) {
  events_.Clear();
  Reply(96, kHistoryDone, now);
}

void SimDevice::FeedStream(SimTime now, std::size_t room) {
  if (faults_.unaskedRecords > 0 && events_.StartUnasked(faults_.unaskedRecords)) {
    faults_.unaskedRecords = 0;
  }
  // Replies held back by a delay are on their way too.
  for (const SimWrite& write : outbox_) {
    room -= std::min(room, write.bytes.size());
  }
  for (const SimStreamFrame& frame : events_.Take(room)) {
    Reply(frame.type, frame.payload, now);
  }
}

Bytes SimDevice::Noise() {
  Bytes noise(1 + noiseRng_() % kMaxNoiseBytes);
  for (std::uint8_t& byte : noise) {
    // 255 values, shifted past the reply start byte.
    const auto value = static_cast<std::uint8_t>(noiseRng_() % 255);
    byte = value >= kStartFromDevice ? static_cast<std::uint8_t>(value + 1) : value;
  }
  return noise;
}

void SimDevice::Reply(std::uint8_t type, std::span<const std::uint8_t> payload, SimTime now) {
  if (faults_.silent || (faults_.silentFrom && faults_.silentFromTriggered)) {
    return;
  }
  if (faults_.dropType && *faults_.dropType == type) {
    return;
  }
  if (faults_.dropNext > 0) {
    --faults_.dropNext;
    return;
  }
  Bytes frame = BuildSimFrame(kStartFromDevice, type, payload);
  if (faults_.corruptNext > 0) {
    --faults_.corruptNext;
    ++frame.back();
  }

  Bytes out = faults_.noise ? Noise() : Bytes{};
  out.insert(out.end(), frame.begin(), frame.end());
  if (!held_.empty()) {
    held_.insert(held_.end(), out.begin(), out.end());
    out = std::exchange(held_, Bytes{});
  } else if (faults_.merge) {
    held_ = std::move(out);
    return;
  }
  Queue(std::move(out), now);
}

void SimDevice::Queue(Bytes bytes, SimTime now) {
  // A serial line keeps its order: a shorter delay never overtakes a longer one.
  const SimTime due = std::max(now + faults_.delay, lastDue_);
  lastDue_ = due;
  if (!faults_.split) {
    outbox_.push_back({due, std::move(bytes)});
    return;
  }
  for (std::uint8_t byte : bytes) {
    outbox_.push_back({due, Bytes{byte}});
  }
}

std::vector<SimWrite> SimDevice::TakeDue(SimTime now) {
  std::vector<SimWrite> due;
  while (!outbox_.empty() && outbox_.front().due <= now) {
    due.push_back(std::move(outbox_.front()));
    outbox_.pop_front();
  }
  return due;
}

std::optional<SimTime> SimDevice::NextDue() const {
  if (outbox_.empty()) {
    return std::nullopt;
  }
  return outbox_.front().due;
}

}  // namespace tq7sim
