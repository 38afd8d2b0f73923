/*
 * Cuts a firmware image into numbered 128-byte block payloads, padded with Fill after the image's
 * end. Each block carries the gauge reached once it is through.
 */
#include "FirmwareBlocks.h"

#include <algorithm>

#include "FirmwareFile.h"

namespace Firmware {

std::vector<Block> Blocks(QByteArrayView image) {
  std::vector<Block> blocks;
  if (image.isEmpty() || image.size() > MaxImageSize)
    return blocks;
  // The gauge is measured against the whole file, signature and checksum included, so it stays
  // below 100. For a 200-byte image: 128*100/204 = 62, then 200*100/204 = 98.
  const qsizetype fileLength = image.size() + FrameBytes;
  blocks.reserve(std::size_t((image.size() + BlockSize - 1) / BlockSize));
  std::uint8_t number = 0;
  for (qsizetype position = 0; position < image.size(); ++number) {
    const QByteArrayView bytes =
        image.sliced(position, std::min<qsizetype>(BlockSize, image.size() - position));
    position += bytes.size();
    Block block;
    block.payload.reserve(1 + BlockSize);
    block.payload.append(char(number));
    block.payload.append(bytes);
    block.payload.append(BlockSize - bytes.size(), Fill);
    block.gauge = int(position * 100 / fileLength);
    blocks.push_back(std::move(block));
  }
  return blocks;
}

}  // namespace Firmware
