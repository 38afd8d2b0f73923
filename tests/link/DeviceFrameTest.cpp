/*
 * Checks DeviceFrame::Build, which frames an outgoing payload as start byte 82, address, payload
 * length, payload and checksum. It also checks FrameParser, which buffers incoming bytes and
 * returns, through Next, each complete frame that has start byte 114 and a matching checksum. Feed
 * appends each piece and drains Next after it, so frames are collected in order however the stream
 * is split. Buffered shows what is still waiting for more bytes.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "link/DeviceFrame.h"
#include "support/FrameBytes.h"
#include "support/QtPrinters.h"

namespace {

// An incoming frame with a correct checksum.

std::vector<ReceivedFrame> Feed(FrameParser& parser, const std::vector<QByteArray>& pieces) {
  std::vector<ReceivedFrame> out;
  for (const QByteArray& piece : pieces) {
    parser.Append(piece);
    while (auto frame = parser.Next())
      out.push_back(*frame);
  }
  return out;
}

TEST(DeviceFrameBuild, KnownFrames) {
  // The checksum is the sum of all earlier bytes mod 256: 82 + 253 + 1 + 71 = 407, and 407 − 256 =
  // 151.
  EXPECT_EQ(DeviceFrame::Build(253, "G"), Bytes({82, 253, 1, 71, 151}));
  EXPECT_EQ(DeviceFrame::Build(2, "W"), Bytes({82, 2, 1, 87, 172}));
  EXPECT_EQ(DeviceFrame::Build(93, "h"), Bytes({0x52, 0x5D, 0x01, 0x68, 0x18}));
  EXPECT_EQ(DeviceFrame::Build(5, ""), Bytes({82, 5, 0, 87}));

  const QByteArray wake = DeviceFrame::Build(0, QByteArray(50, '0'));
  ASSERT_EQ(wake.size(), 54);
  EXPECT_EQ(wake.left(3), Bytes({82, 0, 50}));
  // 82 + 0 + 50 + 50 × 48 (the byte '0') = 2532, and 2532 mod 256 = 228.
  EXPECT_EQ(static_cast<unsigned char>(wake.back()), 228);
}

TEST(DeviceFrameBuild, LongestPayloadFitsAndLongerIsRefused) {
  // The length is a single byte, so 255 payload bytes plus four framing bytes make the largest
  // frame, and 256 payload bytes throw.
  EXPECT_EQ(DeviceFrame::Build(101, QByteArray(255, 'x')).size(), 259);
  EXPECT_THROW(DeviceFrame::Build(101, QByteArray(256, 'x')), std::length_error);
}

struct ParseCase {
  const char* name;
  std::vector<QByteArray> pieces;
  std::vector<ReceivedFrame> expected;
  QByteArray leftOver;
};

class FrameParserCases : public testing::TestWithParam<ParseCase> {};

TEST_P(FrameParserCases, DispatchesEveryGoodFrameInOrder) {
  const ParseCase& c = GetParam();
  FrameParser parser;
  EXPECT_EQ(Feed(parser, c.pieces), c.expected);
  EXPECT_EQ(parser.Buffered(), c.leftOver);
}

const QByteArray kLogin = Reply(1, "T:");
// kStatus carries ten payload bytes, so its expected payload is mid(3, 10), the bytes after the
// three header bytes.
const QByteArray kStatus = Reply(253, Bytes({0x30, 1, 16, 15, 0, 0, 90, 5, 50, 1}));

// Incoming frames accept at most 100 payload bytes. When a header is rejected, by its length or
// its checksum, only its start byte is dropped and scanning resumes after it, so a real frame
// inside the bogus span is still found. Bytes other than 114 before a start are discarded,
// including 82, which starts only outgoing frames. An incomplete header or body stays buffered.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameParserCases,
    testing::Values(
        ParseCase{"whole", {kLogin}, {{1, "T:"}}, {}},
        ParseCase{"startByteAloneThenRest", {kLogin.left(1), kLogin.mid(1)}, {{1, "T:"}}, {}},
        ParseCase{"byteByByte",
                  [] {
                    std::vector<QByteArray> v;
                    for (char b : kStatus)
                      v.push_back(QByteArray(1, b));
                    return v;
                  }(),
                  {{253, kStatus.mid(3, 10)}},
                  {}},
        ParseCase{"noiseBefore", {Bytes({0, 13, 255, 7}) + kLogin}, {{1, "T:"}}, {}},
        ParseCase{"noiseOnlyIsDropped", {Bytes({1, 2, 3, 82, 0})}, {}, {}},
        ParseCase{"emptyPayload", {Bytes({114, 90, 0, 204})}, {{90, {}}}, {}},
        ParseCase{"length100Accepted",
                  {Reply(91, QByteArray(100, 'a'))},
                  {{91, QByteArray(100, 'a')}},
                  {}},
        ParseCase{"length101Rejected",
                  {Bytes({114, 91, 101}) + QByteArray(101, 'a') + Bytes({0})},
                  {},
                  {}},
        ParseCase{"length101ThenGoodFrame", {Bytes({114, 1, 101}) + kLogin}, {{1, "T:"}}, {}},
        ParseCase{"checksumOffByOne",
                  {[] {
                    QByteArray f = kLogin;
                    // A checksum one too high is enough to reject the frame.
                    f.back() = char(f.back() + 1);
                    return f;
                  }()},
                  {},
                  {}},
        ParseCase{"badFrameThenGoodFrameInOneRead",
                  {[] {
                    QByteArray f = kLogin;
                    f.back() = char(f.back() + 1);
                    return f + kStatus;
                  }()},
                  {{253, kStatus.mid(3, 10)}},
                  {}},
        // A stray start byte whose bogus header fails its checksum costs only
        // itself: the real frame inside that header's span is still found.
        ParseCase{"strayStartBeforeFrame", {Bytes({114}) + kLogin}, {{1, "T:"}}, {}},
        ParseCase{"strayHeaderBeforeFrame", {Bytes({114, 7, 2}) + kLogin}, {{1, "T:"}}, {}},
        ParseCase{"strayHeaderLongerThanFrame",
                  {Bytes({114, 7, 20}) + kLogin, kStatus + kStatus},
                  {{1, "T:"}, {253, kStatus.mid(3, 10)}, {253, kStatus.mid(3, 10)}},
                  {}},
        ParseCase{
            "twoFramesInOneRead", {kLogin + kStatus}, {{1, "T:"}, {253, kStatus.mid(3, 10)}}, {}},
        ParseCase{"bytesAfterFrameStartTheNext",
                  {kLogin + kStatus.left(4), kStatus.mid(4)},
                  {{1, "T:"}, {253, kStatus.mid(3, 10)}},
                  {}},
        ParseCase{"incompleteHeaderWaits", {Bytes({9, 114, 1})}, {}, Bytes({114, 1})},
        ParseCase{"incompleteBodyWaits", {kLogin.left(5)}, {}, kLogin.left(5)}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(FrameParser, ManyFramesInOneReadAreAllDispatched) {
  QByteArray stream;
  // A hundred twelve-byte frames (three header bytes, eight payload bytes, one checksum) arrive in
  // one read and must all come out in order.
  for (int i = 0; i < 100; ++i)
    stream += Reply(91, QByteArray(8, char(i)));
  FrameParser parser;
  const auto frames = Feed(parser, {stream});
  ASSERT_EQ(frames.size(), 100u);
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(frames[i].payload, QByteArray(8, char(i)));
}

}  // namespace
