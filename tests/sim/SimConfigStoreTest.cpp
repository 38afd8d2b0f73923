/*
 * Checks the parameter store of the simulated device through frames. After a type-1 login, an even
 * type reads a parameter and the next odd type writes it, and each write is acknowledged with a
 * frame of its own type. Exchange sends one frame at power-on time and decodes the replies due
 * then. Read expects exactly one reply of the type it sent. The file also checks the text dump of
 * every parameter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "SimConfigStore.h"
#include "SimDevice.h"
#include "SimTestSupport.h"

namespace tq7sim {
namespace {

using test::ToBytes;

const SimTime kPowerOn{};

std::vector<SimFrame> Exchange(SimDevice& device, std::uint8_t type, const Bytes& payload) {
  device.Receive(BuildSimFrame(kStartToDevice, type, payload), kPowerOn);
  // One decoder spans all the writes, so a frame split across two writes is still decoded.
  SimFrameDecoder decoder(kStartFromDevice);
  std::vector<SimFrame> replies;
  for (const SimWrite& write : device.TakeDue(kPowerOn)) {
    for (SimFrame& frame : decoder.Feed(write.bytes))
      replies.push_back(std::move(frame));
  }
  return replies;
}

Bytes Read(SimDevice& device, std::uint8_t type) {
  const auto replies = Exchange(device, type, ToBytes("T"));
  EXPECT_EQ(replies.size(), 1u) << int(type);
  // On a wrong reply count the helper returns an empty payload, so the test records a failure
  // instead of indexing past the end.
  if (replies.size() != 1)
    return {};
  EXPECT_EQ(replies[0].type, type);
  return replies[0].payload;
}

TEST(SimConfigStore, AnswersEveryReadWithTheFactoryValue) {
  SimDevice device({}, kPowerOn);
  ASSERT_EQ(Exchange(device, 1, ToBytes("6913")).size(), 1u);
  // Only these parameters have a non-empty factory value; every other even type from 4 to 64 reads
  // back empty.
  const std::map<int, Bytes> factory{
      {4, ToBytes("6913")},
      {6, Bytes{'+', '4', '8', '5', '0', '1', '2', '0', '0', '7', '7', '7', 0}},
      {40, Bytes{0, 0, 0, 5, 5, 24, 0, 0}},
      {42, Bytes(10, 0)},
      {44, ToBytes("OK")},
      {62, Bytes{130, 136, 0, 60}},
      {64, ToBytes("?")},
  };
  // Types 4, 6, ..., 64 make 31 reads, one per parameter.
  for (int type = 4; type <= 64; type += 2) {
    const auto known = factory.find(type);
    EXPECT_EQ(Read(device, std::uint8_t(type)), known == factory.end() ? Bytes{} : known->second)
        << type;
  }
}

TEST(SimConfigStore, StoresWritesAndAcknowledgesThem) {
  SimDevice device({}, kPowerOn);
  ASSERT_EQ(Exchange(device, 1, ToBytes("6913")).size(), 1u);
  const struct {
    int writeType;
    Bytes written;
    Bytes read;
  } cases[] = {
      {9, ToBytes("+48601000310"), ToBytes("+48601000310")},
      {7, ToBytes("+48602951111"),
       Bytes{'+', '4', '8', '6', '0', '2', '9', '5', '1', '1', '1', '1', 0}},
      {25, Bytes{'Z', 'a', 0xBF, 0xF3, 0xB3, 0xE6}, Bytes{'Z', 'a', 0xBF, 0xF3, 0xB3, 0xE6}},
      // Texts are kept up to their length; an empty one empties the parameter.
      {5, ToBytes("123456"), ToBytes("1234")},
      {45, {}, {}},
      // The flags come back in the layout the device reports them in.
      {41, Bytes{0x28, 1, 2, 3, 4, 5, 6, 255}, Bytes{0x48, 1, 2, 3, 4, 5, 6, 255}},
      {41, Bytes{0xFF, 1, 2, 3, 4, 5, 6, 255}, Bytes{0x6F, 1, 2, 3, 4, 5, 6, 255}},
      // A short block changes only the bytes it carries.
      {63, Bytes{120}, Bytes{120, 136, 0, 60}},
  };
  // Each write is followed by a read of the type one below it. A number written without a
  // terminator reads back with a trailing 0. Text "123456" is cut to its 4-byte length. An empty
  // write empties the parameter. A one-byte block changes only its first byte, giving {120, 136,
  // 0, 60}.
  for (const auto& c : cases) {
    const auto ack = Exchange(device, std::uint8_t(c.writeType), c.written);
    ASSERT_EQ(ack.size(), 1u) << c.writeType;
    EXPECT_EQ(ack[0].type, c.writeType);
    EXPECT_EQ(Read(device, std::uint8_t(c.writeType - 1)), c.read) << c.writeType;
  }
  EXPECT_EQ(device.Config().Value(8), ToBytes("+48601000310"));
  // The store keeps the number exactly as written, without the trailing 0 that the type-6 read
  // shows.
  EXPECT_EQ(device.Config().Value(6), ToBytes("+48602951111"));
}

TEST(SimConfigStore, NeedsALoginAndFallsSilentWithTheFault) {
  SimDevice device({}, kPowerOn);
  // Before login, reads and writes both go unanswered, and the write stores nothing.
  EXPECT_TRUE(Exchange(device, 4, ToBytes("T")).empty());
  EXPECT_TRUE(Exchange(device, 9, ToBytes("1")).empty());
  EXPECT_EQ(device.Config().Value(8), Bytes{});
  ASSERT_EQ(Exchange(device, 1, ToBytes("6913")).size(), 1u);
  // Type 18 is still answered, but once a type-20 frame arrives the device stays silent, even for
  // the lower type 4.
  device.Faults().silentFrom = 20;
  EXPECT_EQ(Exchange(device, 18, ToBytes("T")).size(), 1u);
  EXPECT_TRUE(Exchange(device, 20, ToBytes("T")).empty());
  EXPECT_TRUE(Exchange(device, 4, ToBytes("T")).empty());
}

TEST(SimConfigStore, DumpShowsEveryParameterWithItsTextInUtf8) {
  SimConfigStore store;
  // Single-byte text shows in the dump as UTF-8 characters, and a non-printable byte shows as
  // \x01.
  store.SetValue(24, Bytes{'Z', 'a', 0xBF, 0xF3, 0xB3, 0xE6, 0x01});
  const std::string dump = store.Dump();
  // The dump has one line per parameter, 31 in all; a text is quoted, and a block is shown as hex
  // bytes.
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 31);
  EXPECT_NE(dump.find("  4 SimPin            \"6913\"\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find(" 24 In1OffText        \"Zażółć\\x01\"\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find(" 62 TemperatureBlock  82 88 00 3C\n"), std::string::npos) << dump;
}

}  // namespace
}  // namespace tq7sim
