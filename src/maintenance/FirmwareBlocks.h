#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <vector>

// The image cut into the bootloader's blocks.
namespace Firmware {

inline constexpr int BlockSize = 128;
inline constexpr char Fill = char(0xFF);

struct Block {
  // The block number (counting from 0, wrapping after 255), then BlockSize
  // image bytes; Fill after the image's end.
  QByteArray payload;
  // The gauge once this block is through: image bytes sent so far × 100 /
  // the file's length, rounded down.
  int gauge = 0;
};

// The blocks of an image of 1 to MaxImageSize bytes, in the order they are
// sent; none for an image outside that range.
std::vector<Block> Blocks(QByteArrayView image);

}  // namespace Firmware
