// Feeds arbitrary bytes, cut into arbitrary reads, to the simulator's
// device-side frame decoder and to the whole simulated device.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "SimDevice.h"
#include "SimFrame.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  // The first byte picks how the rest is cut into reads, the second which
  // faults the device runs with.
  const std::size_t chunk = 1 + data[0] % 64;
  const std::uint8_t faultBits = data[1];
  const std::span<const std::uint8_t> input(data + 2, size - 2);

  tq7sim::SimFrameDecoder decoder(tq7sim::kStartToDevice);
  const tq7sim::SimTime powerOn{};
  tq7sim::SimDevice device({}, powerOn);
  tq7sim::SimFaults& faults = device.Faults();
  faults.split = faultBits & 1;
  faults.merge = faultBits & 2;
  faults.noise = faultBits & 4;
  faults.corruptNext = faultBits & 8 ? 3 : 0;
  faults.dropNext = faultBits & 16 ? 2 : 0;
  faults.delay = std::chrono::milliseconds(faultBits & 32 ? 150 : 0);

  auto now = powerOn;
  for (std::size_t pos = 0; pos < input.size(); pos += chunk) {
    const auto read = input.subspan(pos, std::min(chunk, input.size() - pos));
    for (const tq7sim::SimFrame& frame : decoder.Feed(read)) {
      Check(frame.raw.size() == frame.payload.size() + tq7sim::kFrameOverhead);
      Check(frame.raw[0] == tq7sim::kStartToDevice && frame.raw[1] == frame.type);
      Check(frame.raw[2] == frame.payload.size());
      Check(tq7sim::SimChecksum(std::span(frame.raw).first(frame.raw.size() - 1)) ==
            frame.raw.back());
    }
    Check(decoder.PendingBytes() < 255 + tq7sim::kFrameOverhead);

    // Time moves on by a value taken from the data, so the live status and
    // the inter-byte timeout are exercised too.
    now += std::chrono::milliseconds(read[0] * 40);
    device.Receive(read, now);
    for (const tq7sim::SimWrite& write : device.TakeDue(now)) {
      Check(!write.bytes.empty() && write.due <= now);
    }
  }
  return 0;
}
