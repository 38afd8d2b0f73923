#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>

// Device frame: start byte, type, payload length L, L payload bytes, and the
// 8-bit sum of all bytes before it.
namespace DeviceFrame {
inline constexpr std::uint8_t StartToDevice = 82;     // "R"
inline constexpr std::uint8_t StartFromDevice = 114;  // "r"
inline constexpr int MaxIncomingPayload = 100;
inline constexpr int HeaderSize = 3;  // start, type, length

std::uint8_t Checksum(QByteArrayView bytes);

// The complete outgoing frame. Payloads longer than 255 bytes do not fit
// the length byte and are refused with std::length_error.
QByteArray Build(std::uint8_t type, QByteArrayView payload);
}  // namespace DeviceFrame

struct ReceivedFrame {
  std::uint8_t type = 0;
  QByteArray payload;

  bool operator==(const ReceivedFrame&) const = default;
};

// Assembles incoming bytes into frames. Every complete frame is returned, in
// order; bytes after a frame stay as the start of the next one. A start byte
// with a bad length or checksum is dropped alone and the search goes on after
// it.
class FrameParser {
 public:
  void Append(QByteArrayView bytes);

  // The next complete, good frame, or nothing until more bytes arrive.
  std::optional<ReceivedFrame> Next();

  const QByteArray& Buffered() const { return buffer_; }
  void Clear() { buffer_.clear(); }

 private:
  QByteArray buffer_;
};
