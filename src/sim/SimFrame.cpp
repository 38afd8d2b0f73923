/*
 * Builds and decodes frames made of a start byte, type, length, payload and an 8-bit additive
 * checksum. BuildSimFrame writes what SimFrameDecoder::Feed parses. Feed keeps unfinished bytes
 * between calls, so a frame may arrive split across several reads.
 */
#include "SimFrame.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace tq7sim {

std::uint8_t SimChecksum(std::span<const std::uint8_t> bytes) {
  // The sum runs in unsigned arithmetic and only its low byte is kept, so bytes 200 and 100 give
  // 300, which becomes 44.
  return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

Bytes BuildSimFrame(std::uint8_t start, std::uint8_t type, std::span<const std::uint8_t> payload) {
  if (payload.size() > 255) {
    throw std::length_error("frame payload longer than 255 bytes");
  }
  Bytes frame;
  frame.reserve(payload.size() + kFrameOverhead);
  frame.push_back(start);
  frame.push_back(type);
  frame.push_back(static_cast<std::uint8_t>(payload.size()));
  frame.insert(frame.end(), payload.begin(), payload.end());
  // The checksum covers every byte before it, the start byte included.
  frame.push_back(SimChecksum(frame));
  return frame;
}

std::vector<SimFrame> SimFrameDecoder::Feed(std::span<const std::uint8_t> bytes) {
  std::vector<SimFrame> frames;
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());

  std::size_t pos = 0;
  while (pos < pending_.size()) {
    if (pending_[pos] != start_) {
      // Skips junk up to the next start byte. If none comes, pos reaches the end, which ends the
      // loop and discards all of it.
      pos = static_cast<std::size_t>(std::find(pending_.begin() + pos, pending_.end(), start_) -
                                     pending_.begin());
      continue;
    }
    const std::size_t available = pending_.size() - pos;
    if (available < 3) {
      break;
    }
    const std::size_t length = pending_[pos + 2];
    // A length byte of 2 makes a 6-byte frame; the largest, 255, makes 259.
    const std::size_t frameSize = length + kFrameOverhead;
    if (available < frameSize) {
      break;
    }
    const auto frame = std::span<const std::uint8_t>(pending_).subspan(pos, frameSize);
    if (SimChecksum(frame.first(frameSize - 1)) == frame.back()) {
      SimFrame decoded;
      decoded.type = frame[1];
      decoded.payload.assign(frame.begin() + 3, frame.end() - 1);
      decoded.raw.assign(frame.begin(), frame.end());
      frames.push_back(std::move(decoded));
    } else {
      ++badChecksums_;
    }
    pos += frameSize;
  }
  // Only consumed bytes are removed, so an incomplete frame stays, from its start byte on, for the
  // next Feed.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pos));
  return frames;
}

}  // namespace tq7sim
