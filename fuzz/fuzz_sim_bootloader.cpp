// Feeds arbitrary bytes, cut into arbitrary reads, to the simulated device
// after a restart, so that they reach its bootloader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "SimDevice.h"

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
  // The first byte picks how the rest is cut into reads, the second the
  // acknowledgement faults.
  const std::size_t chunk = 1 + data[0] % 160;
  const std::uint8_t faultBits = data[1];
  const std::span<const std::uint8_t> input(data + 2, size - 2);

  tq7sim::SimTime now{};
  tq7sim::SimDevice device({}, now);
  device.Receive(tq7sim::BuildSimFrame(tq7sim::kStartToDevice, 255, tq7sim::Bytes{'B'}), now);
  tq7sim::SimBootFaults& faults = device.Bootloader().Faults();
  if (faultBits & 1) {
    faults.loseAckOf = {faultBits % 8u};
  }
  if (faultBits & 2) {
    faults.loseAcksFrom = faultBits % 16u;
  }
  if (faultBits & 4) {
    faults.glueAckOf = {faultBits % 4u};
  }

  for (std::size_t pos = 0; pos < input.size(); pos += chunk) {
    const auto read = input.subspan(pos, std::min(chunk, input.size() - pos));
    now += std::chrono::milliseconds(read[0] % 8 == 0 ? 6000 : 5);
    device.Receive(read, now);
    for (const tq7sim::SimWrite& write : device.TakeDue(now)) {
      Check(!write.bytes.empty());
    }
    tq7sim::SimBootloader& boot = device.Bootloader();
    Check(boot.Blocks() <= tq7sim::SimBootloader::kMostBlocks);
    Check(boot.Image().size() % tq7sim::SimBootloader::kBlockSize == 0);
  }
  return 0;
}
