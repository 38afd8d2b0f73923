// Device-side framing of the simulated recorder. Deliberately independent of
// the configurator's frame code, so a fault in one cannot hide behind the same
// fault in the other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tq7sim {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kStartToDevice = 82;     // "R"
inline constexpr std::uint8_t kStartFromDevice = 114;  // "r"
inline constexpr std::size_t kFrameOverhead = 4;       // start, type, length, checksum

struct SimFrame {
  std::uint8_t type = 0;
  Bytes payload;
  Bytes raw;  // the whole frame as it stood on the line
};

// 8-bit sum of the bytes, the checksum of a frame.
std::uint8_t SimChecksum(std::span<const std::uint8_t> bytes);

// start, type, length, payload, checksum. Throws std::length_error for a
// payload longer than 255 bytes.
Bytes BuildSimFrame(std::uint8_t start, std::uint8_t type, std::span<const std::uint8_t> payload);

// Streaming decoder for frames that begin with one start byte. Bytes before a
// start byte are skipped; a frame whose checksum is wrong is dropped whole and
// decoding goes on after it. At most one incomplete frame (259 bytes) is kept.
class SimFrameDecoder {
 public:
  explicit SimFrameDecoder(std::uint8_t start) : start_(start) {}

  // Returns every frame completed by these bytes, in order.
  std::vector<SimFrame> Feed(std::span<const std::uint8_t> bytes);

  // Forgets an incomplete frame.
  void Reset() { pending_.clear(); }

  std::size_t PendingBytes() const { return pending_.size(); }
  std::size_t BadChecksums() const { return badChecksums_; }

 private:
  std::uint8_t start_;
  Bytes pending_;
  std::size_t badChecksums_ = 0;
};

}  // namespace tq7sim
