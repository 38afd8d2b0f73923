// The recorder's bootloader: after a restart it takes the firmware image in
// numbered blocks, answers each good block with the single byte "!", and
// keeps the image when the end command "K" comes.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "SimFrame.h"
#include "SimTime.h"

namespace tq7sim {

// Blocks are counted by their place in the image, 0 for the first, whatever
// number (wrapping at 256) they carry.
struct SimBootFaults {
  std::set<std::size_t> loseAckOf;          // the first acknowledgement of these is lost
  std::optional<std::size_t> loseAcksFrom;  // every acknowledgement from this block on is lost
  std::set<std::size_t> glueAckOf;          // the first one goes out with another byte in one write
};

class SimBootloader {
 public:
  // Without a frame for this long the bootloader starts the old firmware.
  static constexpr std::chrono::milliseconds kStay{5000};
  static constexpr std::size_t kBlockSize = 128;
  static constexpr std::size_t kMostBlocks = 512;  // 64 KiB of program memory
  static constexpr std::uint8_t kBlockType = 101;
  static constexpr std::uint8_t kEndType = 102;
  static constexpr std::uint8_t kRestartType = 255;
  static constexpr std::uint8_t kAck = '!';
  static constexpr std::uint8_t kGlued = '?';  // what a glued acknowledgement carries along

  using CompleteFn = std::function<void(const Bytes& image)>;

  void Enter(SimTime now);
  // Leaves the bootloader, dropping a partial image, once kStay has passed.
  bool Active(SimTime now);

  // Takes a frame while active; returns what to write back in one write,
  // nothing for most frames.
  Bytes Handle(const SimFrame& frame, SimTime now);

  SimBootFaults& Faults() { return faults_; }
  // Called with the image when an update ends with "K".
  void OnComplete(CompleteFn complete) { complete_ = std::move(complete); }

  // The image of the last update that ended with "K": whole blocks, with
  // the fill bytes after the image's end as they came.
  const Bytes& Image() const { return image_; }
  std::uint64_t Updates() const { return updates_; }
  std::uint64_t Entries() const { return entries_; }
  // Blocks taken in the update in progress (or the last one).
  std::size_t Blocks() const { return received_.size() / kBlockSize; }
  // Blocks refused because their number was out of order.
  std::size_t OutOfOrder() const { return outOfOrder_; }

 private:
  Bytes OnBlock(const Bytes& payload);
  Bytes Acknowledge(std::size_t block);

  SimBootFaults faults_;
  CompleteFn complete_;
  bool active_ = false;
  SimTime leaveAt_;
  Bytes received_;
  std::uint8_t nextNumber_ = 0;
  std::size_t outOfOrder_ = 0;
  Bytes image_;
  std::uint64_t updates_ = 0;
  std::uint64_t entries_ = 0;
};

}  // namespace tq7sim
