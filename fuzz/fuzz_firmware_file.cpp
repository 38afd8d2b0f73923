// Feeds arbitrary bytes as a firmware file to its check, and the image of a
// file that passes to the block builder.
#include <cstddef>
#include <cstdint>

#include "NoPrompts.h"
#include "config/ConfigFileCheck.h"
#include "maintenance/FirmwareBlocks.h"
#include "maintenance/FirmwareFile.h"

namespace {

// Aborts the run, so the fuzzer records the input as a crash.
void Check(bool condition) {
  if (!condition)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView file(reinterpret_cast<const char*>(data), qsizetype(size));
  NoPrompts prompts;
  const auto image = Firmware::CheckFile(file, prompts);
  if (!image)
    return 0;
  // An accepted file is its image plus four bytes: three signature bytes in front and a trailing
  // XOR of everything before it.
  Check(image->size() == file.size() - 4 && !image->isEmpty());
  Check(file.first(3) == QByteArrayView(Firmware::Signature));
  Check(XorOf(file.chopped(1)) == std::uint8_t(file.back()));

  const auto blocks = Firmware::Blocks(*image);
  // The block count is a rounded-up division: with a block size of 128, 300 image bytes give 3
  // blocks.
  Check(qsizetype(blocks.size()) ==
        (image->size() + Firmware::BlockSize - 1) / Firmware::BlockSize);
  int lastGauge = -1;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const QByteArray& payload = blocks[i].payload;
    // Each payload is the block's index byte followed by a full block, its tail past the image
    // padded with Fill.
    Check(payload.size() == 1 + Firmware::BlockSize);
    Check(std::uint8_t(payload[0]) == std::uint8_t(i));
    const qsizetype at = qsizetype(i) * Firmware::BlockSize;
    const qsizetype taken = std::min<qsizetype>(Firmware::BlockSize, image->size() - at);
    Check(payload.sliced(1, taken) == image->sliced(at, taken));
    for (qsizetype j = 1 + taken; j < payload.size(); ++j)
      Check(payload[j] == Firmware::Fill);
    // Gauge values never fall and stay below 100.
    Check(blocks[i].gauge >= lastGauge && blocks[i].gauge < 100);
    lastGauge = blocks[i].gauge;
  }
  return 0;
}
