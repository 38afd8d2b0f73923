// A made-up firmware image in the firmware file format ("nfr", the image,
// the XOR of all bytes before it), so that an update can be tried without a
// real image, and the report of what the bootloader received.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "SimFrame.h"

namespace tq7sim {

inline constexpr std::size_t kSampleImageSize = 5000;

// The same few kilobytes every time: a readable header, then bytes that
// look like program code.
Bytes SampleFirmwareImage();

// The firmware file of an image.
Bytes FirmwareFile(const Bytes& image);

// Writes the file whole; throws std::system_error when it cannot.
void WriteFirmwareFile(const std::filesystem::path& path, const Bytes& image);

// One line on what the bootloader kept: block count and, when the image
// that was meant to arrive is known, whether it came complete and byte for
// byte (the fill bytes 0xFF after its end included).
std::string DescribeReceivedFirmware(const Bytes& received, const Bytes* expected);

}  // namespace tq7sim
