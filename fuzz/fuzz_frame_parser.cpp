// Feeds arbitrary bytes, in arbitrary pieces, to the receive path's frame
// parser and the decoders of what it dispatches.
#include <cstddef>
#include <cstdint>

#include "link/DeviceFrame.h"
#include "link/StatusFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  // The first byte sets the piece length, so splits are explored too.
  const std::size_t piece = std::size_t(data[0] % 32) + 1;
  FrameParser parser;
  for (std::size_t at = 1; at < size; at += piece) {
    const std::size_t n = at + piece <= size ? piece : size - at;
    parser.Append(QByteArrayView(reinterpret_cast<const char*>(data + at), qsizetype(n)));
    while (auto frame = parser.Next()) {
      if (frame->payload.size() > DeviceFrame::MaxIncomingPayload)
        __builtin_trap();
      (void)StatusFrame::Decode(frame->payload);
      (void)StatusFrame::VersionText(frame->payload);
    }
    // A synced partial frame never holds more than one whole frame.
    if (parser.Buffered().size() > DeviceFrame::HeaderSize + DeviceFrame::MaxIncomingPayload + 1) {
      __builtin_trap();
    }
  }
  return 0;
}
