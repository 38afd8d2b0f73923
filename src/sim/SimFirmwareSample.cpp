/*
 * Builds a fixed sample firmware image, wraps it in the firmware file format and writes that file.
 * It also reports how what a bootloader received compares with the image it was meant to get.
 * SampleFirmwareImage feeds FirmwareFile, which WriteFirmwareFile uses. DescribeReceivedFirmware
 * pads the expected image to whole bootloader blocks with 0xFF before comparing.
 */
#include "SimFirmwareSample.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>
#include <string_view>
#include <system_error>

#include "SimBootloader.h"

namespace tq7sim {
namespace {

constexpr std::string_view kSignature = "nfr";
constexpr std::string_view kHeader = "TQ-7 firmware 9.9 (tq7sim sample)";
constexpr std::uint64_t kSampleSeed = 0x6e6672;
constexpr std::uint8_t kFill = 0xFF;

}  // namespace

Bytes SampleFirmwareImage() {
  Bytes image(kHeader.begin(), kHeader.end());
  // The fixed seed makes mt19937 yield the same sequence on every run, and only the low byte of
  // each draw is kept.
  std::mt19937 rng(kSampleSeed);
  while (image.size() < kSampleImageSize) {
    image.push_back(static_cast<std::uint8_t>(rng()));
  }
  return image;
}

Bytes FirmwareFile(const Bytes& image) {
  // The file holds three signature bytes, the image, then one checksum byte, so the 5000-byte
  // sample gives 5003 bytes.
  Bytes file(kSignature.size() + image.size() + 1);
  const auto imageAt = std::copy(kSignature.begin(), kSignature.end(), file.begin());
  // The checksum is the XOR of the signature and the image together, placed in the file's last
  // byte.
  const auto checksumAt = std::copy(image.begin(), image.end(), imageAt);
  *checksumAt = std::accumulate(
      file.begin(), checksumAt, std::uint8_t{0},
      [](std::uint8_t sum, std::uint8_t b) { return static_cast<std::uint8_t>(sum ^ b); });
  return file;
}

void WriteFirmwareFile(const std::filesystem::path& path, const Bytes& image) {
  const Bytes file = FirmwareFile(image);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  out.close();
  // The stream is checked after close, so errors raised while the last buffered bytes are flushed
  // are caught too. An errno of 0 is reported as EIO.
  if (!out) {
    throw std::system_error(errno != 0 ? errno : EIO, std::generic_category(),
                            "cannot write " + path.string());
  }
}

std::string DescribeReceivedFirmware(const Bytes& received, const Bytes* expected) {
  std::ostringstream line;
  line << "firmware received: " << received.size() / SimBootloader::kBlockSize << " blocks, "
       << received.size() << " bytes";
  if (expected == nullptr) {
    return line.str();
  }
  Bytes padded = *expected;
  // The size is rounded up to the next multiple of kBlockSize, with the added bytes set to 0xFF; a
  // size that is already a multiple stays as it is.
  padded.resize((padded.size() + SimBootloader::kBlockSize - 1) / SimBootloader::kBlockSize *
                    SimBootloader::kBlockSize,
                kFill);
  if (received == padded) {
    line << "; complete and byte for byte the sample image (" << expected->size()
         << " bytes, then 0xFF)";
    return line.str();
  }
  const auto [mine, theirs] =
      std::mismatch(received.begin(), received.end(), padded.begin(), padded.end());
  line << "; NOT the sample image: ";
  // If received ran out while matching, it is an exact prefix of the padded image.
  if (mine == received.end()) {
    line << "incomplete, " << padded.size() - received.size() << " bytes missing";
  } else if (theirs == padded.end()) {
    line << received.size() - padded.size() << " bytes too many";
  } else {
    line << "first difference at byte " << mine - received.begin();
  }
  return line.str();
}

}  // namespace tq7sim
