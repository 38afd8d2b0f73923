/*
 * Drives the bootloader of the simulated device one frame at a time. A type-255 frame with "B"
 * restarts into it, type 101 carries a numbered block, and type 102 with "K" ends the update and
 * keeps the image. The fixture moves a simulated clock 10 ms ahead per frame and returns the
 * writes due by then, so each test sees exactly the acknowledgements. The file also checks the
 * sample firmware image, its file layout, and the report that compares a received image with it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include "SimDevice.h"
#include "SimFirmwareSample.h"
#include "SimTestSupport.h"

namespace tq7sim {
namespace {

using namespace std::chrono_literals;
using test::ToBytes;

// A value-initialized SimTime, the zero of the simulated clock.
const SimTime kPowerOn{};
const Bytes kAck = {'!'};

// Builds one number byte followed by kBlockSize bytes of content; block 5 filled with 9 is {5, 9,
// 9, ...}.
Bytes BlockPayload(std::uint8_t number, std::uint8_t content) {
  Bytes payload(1 + SimBootloader::kBlockSize, content);
  payload[0] = number;
  return payload;
}

// A device that has just been restarted into its bootloader.
class SimBootloaderTest : public testing::Test {
 protected:
  // The fixture starts every test with a restart frame, so the device is already in its
  // bootloader.
  SimBootloaderTest() { Send(255, ToBytes("B")); }

  // Sends one frame and returns its writes, each one write() on the line.
  std::vector<Bytes> Send(std::uint8_t type, const Bytes& payload) {
    // Moving the clock before each frame makes every frame arrive later than the one before, and
    // TakeDue(now) returns only the writes due by that time.
    now += 10ms;
    device.Receive(BuildSimFrame(kStartToDevice, type, payload), now);
    std::vector<Bytes> writes;
    for (SimWrite& write : device.TakeDue(now)) {
      writes.push_back(std::move(write.bytes));
    }
    return writes;
  }
  std::vector<Bytes> Block(std::size_t index, std::uint8_t content) {
    // The cast wraps the index, so block 256 carries number 0.
    return Send(101, BlockPayload(static_cast<std::uint8_t>(index), content));
  }
  SimBootloader& Boot() { return device.Bootloader(); }

  SimDevice device{{}, kPowerOn};
  SimTime now = kPowerOn;
};

// Each of 300 blocks gets one write holding the acknowledgement and nothing else. The image is
// only counted as an update after the "K" frame, which gets no reply. A login answered afterwards
// shows the device has left the bootloader.
TEST_F(SimBootloaderTest, AcknowledgesEachBlockAloneAndKeepsTheImageAtTheEnd) {
  Bytes kept;
  Boot().OnComplete([&](const Bytes& image) { kept = image; });
  Bytes expected;
  for (std::size_t i = 0; i < 300; ++i) {
    // Numbers wrap: the 257th block carries 0.
    ASSERT_EQ(Block(i, static_cast<std::uint8_t>(i * 3)), std::vector<Bytes>{kAck}) << i;
    // The expected fill truncates i * 3 to a byte, the same way the block content does.
    expected.insert(expected.end(), SimBootloader::kBlockSize, static_cast<std::uint8_t>(i * 3));
  }
  EXPECT_EQ(Boot().Updates(), 0u);
  EXPECT_TRUE(Send(102, ToBytes("K")).empty());
  EXPECT_EQ(Boot().Updates(), 1u);
  EXPECT_EQ(Boot().Image(), expected);
  EXPECT_EQ(kept, expected);
  EXPECT_EQ(Boot().OutOfOrder(), 0u);
  // Back to the normal firmware: a login is answered again.
  EXPECT_EQ(Send(1, ToBytes("6913")).size(), 1u);
}

TEST_F(SimBootloaderTest, ResentBlockReplacesItsFirstCopy) {
  // Sending block 1 again replaces content 2 with 3, so the image holds 1, 3, 4 and not four
  // blocks.
  Block(0, 1);
  Block(1, 2);
  EXPECT_EQ(Block(1, 3), std::vector<Bytes>{kAck});
  EXPECT_EQ(Block(2, 4), std::vector<Bytes>{kAck});
  Send(102, ToBytes("K"));
  Bytes expected;
  for (std::uint8_t content : {1, 3, 4}) {
    expected.insert(expected.end(), SimBootloader::kBlockSize, content);
  }
  EXPECT_EQ(Boot().Image(), expected);
}

TEST_F(SimBootloaderTest, RefusesBlocksOutOfOrderOrOfAnotherSize) {
  Block(0, 1);
  Block(1, 1);
  // A skipped number and a step two back are both refused and counted as out of order. A 128-byte
  // payload, which has no number byte, and a 130-byte one are refused too but not counted, so the
  // count stays 2.
  EXPECT_TRUE(Block(3, 2).empty());               // one skipped
  EXPECT_TRUE(Block(0, 2).empty());               // two back
  EXPECT_TRUE(Send(101, Bytes(128, 1)).empty());  // no number
  EXPECT_TRUE(Send(101, Bytes(130, 1)).empty());
  EXPECT_EQ(Boot().OutOfOrder(), 2u);
  EXPECT_EQ(Boot().Blocks(), 2u);
}

TEST_F(SimBootloaderTest, HoldsNoMoreThanItsProgramMemory) {
  for (std::size_t i = 0; i < SimBootloader::kMostBlocks; ++i) {
    // Every block up to kMostBlocks is acknowledged; the next one is refused without a reply and
    // not stored.
    ASSERT_EQ(Block(i, 0).size(), 1u);
  }
  EXPECT_TRUE(Block(SimBootloader::kMostBlocks, 0).empty());
  EXPECT_EQ(Boot().Blocks(), SimBootloader::kMostBlocks);
}

TEST_F(SimBootloaderTest, FaultSwitchesOnTheAcknowledgement) {
  struct Case {
    const char* name;
    SimBootFaults faults;
    // The writes for blocks 0, 1, 1 again, 1 a third time, 2.
    std::vector<std::vector<Bytes>> writes;
  };
  const Bytes glued = {'!', SimBootloader::kGlued};
  const Case cases[] = {
      {"loseOnce", {{1}, std::nullopt, {}}, {{kAck}, {}, {kAck}, {kAck}, {kAck}}},
      {"loseFrom", {{}, 1, {}}, {{kAck}, {}, {}, {}, {}}},
      {"glueOnce", {{}, std::nullopt, {1}}, {{kAck}, {glued}, {kAck}, {kAck}, {kAck}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarting before each case clears the blocks, so every case starts again at block 0.
    Send(255, ToBytes("B"));
    Boot().Faults() = c.faults;
    std::vector<std::vector<Bytes>> writes;
    for (std::size_t block : {0, 1, 1, 1, 2}) {
      writes.push_back(Block(block, 0));
    }
    EXPECT_EQ(writes, c.writes);
    // Resent copies replace each other, so blocks 0, 1 and 2 remain whatever replies were lost.
    EXPECT_EQ(Boot().Blocks(), 3u);
  }
}

TEST_F(SimBootloaderTest, SilentDeviceAcknowledgesNothing) {
  device.Faults().silent = true;
  // A silent device still stores the block; it only stays quiet.
  EXPECT_TRUE(Block(0, 0).empty());
  EXPECT_EQ(Boot().Blocks(), 1u);
}

TEST_F(SimBootloaderTest, GivesUpAPartialImageWhenNothingComes) {
  Block(0, 1);
  Send(102, ToBytes("K"));
  const Bytes first = Boot().Image();
  Send(255, ToBytes("B"));
  Block(0, 2);
  // With no frame for longer than kStay, the bootloader gives up. The partial new image is
  // dropped, and the image and update count from the earlier complete update stay as they were.
  now += SimBootloader::kStay + 1ms;
  EXPECT_FALSE(Boot().Active(now));
  EXPECT_EQ(Boot().Blocks(), 0u);
  EXPECT_EQ(Boot().Image(), first);
  EXPECT_EQ(Boot().Updates(), 1u);
}

TEST_F(SimBootloaderTest, RestartStartsTheUpdateOver) {
  Block(0, 1);
  Block(1, 1);
  Send(255, ToBytes("B"));
  // A restart drops the blocks received so far, and block 0 is accepted again.
  EXPECT_EQ(Boot().Blocks(), 0u);
  EXPECT_EQ(Block(0, 2), std::vector<Bytes>{kAck});
}

TEST(SimFirmwareSample, IsAValidFirmwareFileOfAFewKilobytes) {
  const Bytes image = SampleFirmwareImage();
  // Two calls give the same image, and its size is not a whole number of blocks, so the padding of
  // the last block shows.
  EXPECT_EQ(image, SampleFirmwareImage());
  EXPECT_GE(image.size(), 2048u);
  EXPECT_LE(image.size(), 8192u);
  EXPECT_NE(image.size() % SimBootloader::kBlockSize, 0u);  // so the fill shows
  const Bytes file = FirmwareFile(image);
  // The file is "nfr", then the image, then one byte equal to the XOR of all bytes before it.
  ASSERT_EQ(file.size(), image.size() + 4);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 3), ToBytes("nfr"));
  EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin() + 3));
  const auto xorAll = std::accumulate(file.begin(), file.end() - 1, 0,
                                      [](int sum, std::uint8_t b) { return sum ^ b; });
  EXPECT_EQ(xorAll, file.back());

  test::TempFolder folder;
  const auto path = folder.Path() / "sample.nfr";
  WriteFirmwareFile(path, image);
  std::ifstream in(path, std::ios::binary);
  const Bytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, file);
  // Writing into a folder that does not exist throws std::system_error.
  EXPECT_THROW(WriteFirmwareFile(folder.Path() / "no" / "such.nfr", image), std::system_error);
}

TEST(SimFirmwareSample, ReportSaysWhetherTheImageCameWhole) {
  const Bytes image(300, 7);
  Bytes whole = image;
  // The 300 image bytes padded with 0xFF to 384 make 3 blocks. The short image of 256 bytes lacks
  // 128, and the long one of 512 bytes has 128 too many. With no image to compare, the report is
  // only the block and byte count.
  whole.resize(384, 0xFF);
  Bytes changed = whole;
  changed[200] = 8;
  Bytes shortOne(whole.begin(), whole.begin() + 256);
  Bytes longOne = whole;
  longOne.resize(512, 0xFF);
  const struct {
    const char* name;
    Bytes received;
    const Bytes* expected;
    std::string report;
  } cases[] = {
      {"exact", whole, &image,
       "firmware received: 3 blocks, 384 bytes; complete and byte for byte the sample image (300 "
       "bytes, then 0xFF)"},
      {"changed", changed, &image,
       "firmware received: 3 blocks, 384 bytes; NOT the sample image: first difference at byte "
       "200"},
      {"short", shortOne, &image,
       "firmware received: 2 blocks, 256 bytes; NOT the sample image: incomplete, 128 bytes "
       "missing"},
      {"long", longOne, &image,
       "firmware received: 4 blocks, 512 bytes; NOT the sample image: 128 bytes too many"},
      {"nothingToCompare", whole, nullptr, "firmware received: 3 blocks, 384 bytes"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DescribeReceivedFirmware(c.received, c.expected), c.report) << c.name;
  }
}

}  // namespace
}  // namespace tq7sim
