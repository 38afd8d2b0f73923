/*
 * Tests SimFrameDecoder and BuildSimFrame against hand-written frames. Each frame is a start byte,
 * a type, a payload length, the payload, and a checksum equal to the low byte of the sum of all
 * earlier bytes. The parameterized test feeds each case's reads in order and collects every
 * decoded frame. It then checks the types, the payloads, the raw copy, the bad-checksum count and
 * how many bytes the decoder still holds. Two plain tests cover Reset and the builder, including
 * the builder's refusal of a payload too long for the length byte.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "SimFrame.h"
#include "SimTestSupport.h"

namespace tq7sim {
namespace {

using test::Concat;
using test::ToBytes;

// Frames written out by hand, so the decoder is checked against the wire
// format rather than against the builder.
using test::kLogin;
// Checksum worked out: 82 + 253 + 1 + 71 = 407, and 407 mod 256 = 151.
const Bytes kStatusPoll = {82, 253, 1, 71, 151};
const Bytes kEmpty = {82, 7, 0, 89};

Bytes WithBadChecksum(Bytes frame) {
  ++frame.back();
  return frame;
}

Bytes WakeUp() {
  // Type 0 with a 50-byte payload of '0' characters; 82 + 0 + 50 + 50 × 48 = 2532, whose low byte
  // is the 228 appended below.
  Bytes frame = {82, 0, 50};
  frame.insert(frame.end(), 50, '0');
  frame.push_back(228);
  return frame;
}

Bytes LongestPayload() {
  Bytes payload;
  // 255 bytes is the largest length a single length byte can hold.
  for (int i = 0; i < 255; ++i) {
    payload.push_back(static_cast<std::uint8_t>(i));
  }
  return payload;
}

Bytes Longest() {
  Bytes frame = Concat({{82, 101, 255}, LongestPayload()});
  // The sum is cut to its low byte by the cast, following the checksum rule.
  frame.push_back(static_cast<std::uint8_t>(std::accumulate(frame.begin(), frame.end(), 0u)));
  return frame;
}

std::vector<Bytes> ByteByByte(const Bytes& bytes) {
  std::vector<Bytes> reads;
  for (std::uint8_t byte : bytes) {
    reads.push_back({byte});
  }
  return reads;
}

struct Expected {
  std::uint8_t type;
  Bytes payload;
};

struct DecodeCase {
  std::string name;
  std::vector<Bytes> reads;
  std::vector<Expected> frames;
  // How many candidate frames the decoder rejected because their checksum did not match.
  std::size_t badChecksums = 0;
  // Bytes still buffered as the start of an unfinished frame after the last read.
  std::size_t pendingAfter = 0;
};

class SimFrameDecoderTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(SimFrameDecoderTest, DecodesFramesInOrder) {
  const DecodeCase& c = GetParam();
  SimFrameDecoder decoder(kStartToDevice);
  std::vector<SimFrame> frames;
  for (const Bytes& read : c.reads) {
    for (SimFrame& frame : decoder.Feed(read)) {
      frames.push_back(std::move(frame));
    }
  }
  ASSERT_EQ(frames.size(), c.frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].type, c.frames[i].type) << "frame " << i;
    EXPECT_EQ(frames[i].payload, c.frames[i].payload) << "frame " << i;
    // The raw copy keeps the whole frame: start, type, length, payload and checksum.
    ASSERT_EQ(frames[i].raw.size(), frames[i].payload.size() + 4);
    EXPECT_EQ(frames[i].raw.front(), kStartToDevice);
  }
  EXPECT_EQ(decoder.BadChecksums(), c.badChecksums);
  EXPECT_EQ(decoder.PendingBytes(), c.pendingAfter);
}

const Bytes kWakePayload(50, '0');

// In NoiseBeforeStart, 114 is the device's start byte, which a kStartToDevice decoder skips. In
// StrayStartByteInNoise, the 82 opens a candidate of type 5 and length 0 whose checksum would be
// 87, not 9, so it counts as one bad checksum and the login after it is still found.
// IncompleteFrameWaits holds all four bytes of the cut poll. Pure noise and a reply frame leave
// nothing pending.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimFrameDecoderTest,
    testing::Values(
        DecodeCase{"WholeFrame", {kLogin}, {{1, ToBytes("6913")}}},
        DecodeCase{"ByteByByte", ByteByByte(kLogin), {{1, ToBytes("6913")}}},
        DecodeCase{"NoiseBeforeStart", {{0, 255, 114, 13, 81}, kStatusPoll}, {{253, {'G'}}}},
        DecodeCase{
            "NoiseInSameRead", {Concat({{1, 2, 3, 114, 114}, kLogin})}, {{1, ToBytes("6913")}}},
        DecodeCase{"TwoFramesOneRead",
                   {Concat({kLogin, kStatusPoll})},
                   {{1, ToBytes("6913")}, {253, {'G'}}}},
        DecodeCase{"FrameAndHalfThenRest",
                   {Concat({kLogin, Bytes(kStatusPoll.begin(), kStatusPoll.begin() + 2)}),
                    Bytes(kStatusPoll.begin() + 2, kStatusPoll.end())},
                   {{1, ToBytes("6913")}, {253, {'G'}}}},
        DecodeCase{"BadChecksumSkippedNextFound",
                   {Concat({WithBadChecksum(kLogin), kStatusPoll})},
                   {{253, {'G'}}},
                   1},
        DecodeCase{"BadChecksumNextInLaterRead",
                   {WithBadChecksum(kStatusPoll), kLogin},
                   {{1, ToBytes("6913")}},
                   1},
        DecodeCase{
            "StrayStartByteInNoise", {Concat({{82, 5, 0, 9}, kLogin})}, {{1, ToBytes("6913")}}, 1},
        DecodeCase{"EmptyPayload", {kEmpty}, {{7, {}}}},
        DecodeCase{"WakeUpString", ByteByByte(WakeUp()), {{0, kWakePayload}}},
        DecodeCase{"LongestPayload", {Longest()}, {{101, LongestPayload()}}},
        DecodeCase{
            "IncompleteFrameWaits", {Bytes(kStatusPoll.begin(), kStatusPoll.end() - 1)}, {}, 0, 4},
        DecodeCase{"OnlyNoiseKeepsNothing", {{1, 2, 3, 114, 200}}, {}, 0, 0},
        DecodeCase{"RepliesAreNotRequests", {{114, 1, 2, 84, 58, 3}}, {}, 0, 0}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

TEST(SimFrameDecoder, ResetForgetsIncompleteFrame) {
  SimFrameDecoder decoder(kStartToDevice);
  // These bytes begin a login with length 4 but carry only one payload byte, so without Reset the
  // poll below would be read as the rest of that frame.
  EXPECT_TRUE(decoder.Feed(Bytes{82, 1, 4, '6'}).empty());
  decoder.Reset();
  const auto frames = decoder.Feed(kStatusPoll);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].type, 253);
}

TEST(SimFrameBuilder, BuildsWireBytes) {
  EXPECT_EQ(BuildSimFrame(kStartFromDevice, 1, ToBytes("T:")), (Bytes{114, 1, 2, 84, 58, 3}));
  EXPECT_EQ(BuildSimFrame(kStartToDevice, 253, ToBytes("G")), kStatusPoll);
  EXPECT_EQ(BuildSimFrame(kStartToDevice, 7, {}), kEmpty);
  EXPECT_EQ(BuildSimFrame(kStartToDevice, 0, kWakePayload), WakeUp());
  // A 256-byte payload does not fit the length byte and throws.
  EXPECT_THROW(BuildSimFrame(kStartToDevice, 1, Bytes(256, 0)), std::length_error);
}

}  // namespace
}  // namespace tq7sim
