/*
 * Simulates a bootloader. Enter opens an update window of kStay, every handled frame extends it,
 * and Active closes it lazily. Blocks are appended in number order, and each good one is answered
 * through Acknowledge with the configured faults applied. The end command copies the received
 * blocks into the image.
 */
#include "SimBootloader.h"

#include <algorithm>

namespace tq7sim {

void SimBootloader::Enter(SimTime now) {
  active_ = true;
  leaveAt_ = now + kStay;
  received_.clear();
  nextNumber_ = 0;
  outOfOrder_ = 0;
  ++entries_;
}

bool SimBootloader::Active(SimTime now) {
  // Expiry is checked only here, and a frame at exactly leaveAt_ still counts.
  if (active_ && now > leaveAt_) {
    active_ = false;
    received_.clear();
  }
  return active_;
}

Bytes SimBootloader::Handle(const SimFrame& frame, SimTime now) {
  leaveAt_ = now + kStay;
  const bool oneByte = frame.payload.size() == 1;
  switch (frame.type) {
    case kBlockType:
      return OnBlock(frame.payload);
    case kEndType:
      if (oneByte && frame.payload[0] == 'K') {
        image_ = received_;
        ++updates_;
        active_ = false;
        if (complete_) {
          complete_(image_);
        }
      }
      return {};
    case kRestartType:
      // A new attempt starts over.
      if (oneByte && frame.payload[0] == 'B') {
        Enter(now);
      }
      return {};
    default:
      return {};
  }
}

Bytes SimBootloader::OnBlock(const Bytes& payload) {
  if (payload.size() != 1 + kBlockSize) {
    return {};
  }
  const std::uint8_t number = payload[0];
  const auto data = std::span(payload).subspan(1);
  const std::size_t blocks = Blocks();
  // nextNumber_ wraps at 256, so after block number 255 a resend of it matches 0 - 1 cast back to
  // 255. The blocks > 0 test keeps the first block of a fresh update from counting as a resend.
  const bool resent = blocks > 0 && number == static_cast<std::uint8_t>(nextNumber_ - 1);
  if (resent) {
    // The configurator did not hear the acknowledgement: the block replaces
    // its first copy.
    std::copy(data.begin(), data.end(), received_.end() - kBlockSize);
    return Acknowledge(blocks - 1);
  }
  if (number != nextNumber_ || blocks >= kMostBlocks) {
    ++outOfOrder_;
    return {};
  }
  received_.insert(received_.end(), data.begin(), data.end());
  ++nextNumber_;
  return Acknowledge(blocks);
}

Bytes SimBootloader::Acknowledge(std::size_t block) {
  if (faults_.loseAcksFrom && block >= *faults_.loseAcksFrom) {
    return {};
  }
  // erase makes each lost or glued acknowledgement happen once; a resend of that block is answered
  // normally unless loseAcksFrom covers it.
  if (faults_.loseAckOf.erase(block) > 0) {
    return {};
  }
  if (faults_.glueAckOf.erase(block) > 0) {
    return {kAck, kGlued};
  }
  return {kAck};
}

}  // namespace tq7sim
