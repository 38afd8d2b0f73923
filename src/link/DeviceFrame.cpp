/*
 * Builds outgoing device frames and recovers incoming ones from a byte stream. Build writes the
 * start byte, type, length, payload and the 8-bit sum of all of them. FrameParser collects
 * received bytes, and Next returns one checked frame per call. When a candidate fails its length
 * or checksum check, Next drops that one byte and scans again.
 */
#include "DeviceFrame.h"

#include <stdexcept>

namespace DeviceFrame {

std::uint8_t Checksum(QByteArrayView bytes) {
  std::uint8_t sum = 0;
  for (char b : bytes)
    sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(b));
  return sum;
}

QByteArray Build(std::uint8_t type, QByteArrayView payload) {
  if (payload.size() > 255)
    throw std::length_error("device frame payload longer than 255 bytes");
  QByteArray frame;
  frame.reserve(HeaderSize + payload.size() + 1);
  frame.append(char(StartToDevice));
  frame.append(char(type));
  frame.append(char(payload.size()));
  frame.append(payload);
  frame.append(char(Checksum(frame)));
  return frame;
}

}  // namespace DeviceFrame

void FrameParser::Append(QByteArrayView bytes) {
  buffer_.append(bytes);
}

std::optional<ReceivedFrame> FrameParser::Next() {
  using namespace DeviceFrame;
  for (;;) {
    const qsizetype start = buffer_.indexOf(char(StartFromDevice));
    if (start < 0) {  // noise only
      buffer_.clear();
      return std::nullopt;
    }
    buffer_.remove(0, start);
    if (buffer_.size() < HeaderSize)
      return std::nullopt;

    const int length = static_cast<std::uint8_t>(buffer_[2]);
    if (length > MaxIncomingPayload) {  // not a frame start: look further on
      buffer_.remove(0, 1);
      continue;
    }
    // With length 2 a frame is 6 bytes: the header at indices 0 to 2, the payload at 3 and 4, and
    // the checksum at 5. Next therefore returns nothing until at least 6 bytes are buffered.
    const qsizetype end = HeaderSize + length;  // index of the checksum byte
    if (buffer_.size() <= end)
      return std::nullopt;

    if (Checksum(QByteArrayView(buffer_).first(end)) != static_cast<std::uint8_t>(buffer_[end])) {
      // Maybe a stray start byte: a real frame may begin inside this span.
      buffer_.remove(0, 1);
      continue;
    }
    ReceivedFrame frame{static_cast<std::uint8_t>(buffer_[1]), buffer_.mid(HeaderSize, length)};
    buffer_.remove(0, end + 1);
    return frame;
  }
}
