/*
 * Drives a SimDevice through its maintenance commands and checks both its answers and the state it
 * keeps. The commands are a clock set of type 94, a password change of type 3, a counter reset of
 * type 254 and a restart of type 255 with payload 'B'. Send delivers one frame and takes only what
 * is due at that same instant. LogIn reports the login state rather than the reply, and Reply
 * builds an expected device frame. Each test starts from a fresh device with default options.
 */
#include <gtest/gtest.h>

#include "SimDevice.h"
#include "SimTestSupport.h"

namespace tq7sim {
namespace {

using namespace std::chrono_literals;
using test::ToBytes;

const SimTime kPowerOn{};

// Sends one frame and returns every write it caused.
std::vector<Bytes> Send(SimDevice& device, std::uint8_t type, const Bytes& payload, SimTime at) {
  // Only writes due at the arrival instant are collected, so a delayed reply would not appear in
  // the result.
  device.Receive(BuildSimFrame(kStartToDevice, type, payload), at);
  std::vector<Bytes> writes;
  for (SimWrite& write : device.TakeDue(at)) {
    writes.push_back(std::move(write.bytes));
  }
  return writes;
}

bool LogIn(SimDevice& device, SimTime at, const std::string& password = "6913") {
  Send(device, 1, ToBytes(password), at);
  // The result is the device's login state afterwards, not whether it replied.
  return device.LoggedIn();
}

Bytes Reply(std::uint8_t type, const Bytes& payload = {}) {
  return BuildSimFrame(kStartFromDevice, type, payload);
}

TEST(SimMaintenance, ClockKeepsARealDateAndTimeAndAnswers) {
  struct Case {
    const char* name;
    Bytes payload;
    bool kept;
  };
  // Payloads are six binary bytes: two-digit year, month, day, hour, minute and second. Year 0
  // keeps 29 February while year 23 does not, so 0 counts as a leap year, and only years up to 99
  // are taken.
  const Case cases[] = {
      {"plain", {9, 1, 2, 3, 4, 5}, true},
      {"lastSecondOfTheCentury", {99, 12, 31, 23, 59, 59}, true},
      {"leapDay", {24, 2, 29, 0, 0, 0}, true},
      {"leapDayOfTheYear2000", {0, 2, 29, 12, 0, 0}, true},
      {"noLeapDay", {23, 2, 29, 0, 0, 0}, false},
      {"april31", {24, 4, 31, 0, 0, 0}, false},
      {"year100", {100, 1, 1, 0, 0, 0}, false},
      {"month0", {24, 0, 1, 0, 0, 0}, false},
      {"month13", {24, 13, 1, 0, 0, 0}, false},
      {"day0", {24, 1, 0, 0, 0, 0}, false},
      {"hour24", {24, 1, 1, 24, 0, 0}, false},
      {"minute60", {24, 1, 1, 0, 60, 0}, false},
      {"second60", {24, 1, 1, 0, 0, 60}, false},
      {"digitCharacters", ToBytes("090102"), false},
      {"short", {9, 1, 2, 3, 4}, false},
      {"long", {9, 1, 2, 3, 4, 5, 6}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimDevice device({}, kPowerOn);
    ASSERT_TRUE(LogIn(device, kPowerOn));
    const auto writes = Send(device, 94, c.payload, kPowerOn + 1s);
    // A kept setting is answered with an empty type-94 frame; a refused one gets no answer.
    EXPECT_EQ(writes, c.kept ? std::vector<Bytes>{Reply(94)} : std::vector<Bytes>{});
    const auto& clock = device.Maintenance().Clock();
    ASSERT_EQ(clock.has_value(), c.kept);
    if (clock) {
      EXPECT_TRUE(std::equal(clock->fields.begin(), clock->fields.end(), c.payload.begin(),
                             c.payload.end()));
      // The clock records the arrival time along with the fields.
      EXPECT_EQ(clock->at, kPowerOn + 1s);
    }
  }
}

TEST(SimMaintenance, ServiceCommandsNeedALoginButTheRestart) {
  SimDevice device({}, kPowerOn);
  EXPECT_TRUE(Send(device, 94, {9, 1, 2, 3, 4, 5}, kPowerOn).empty());
  EXPECT_TRUE(Send(device, 3, ToBytes("1111"), kPowerOn).empty());
  // Non-zero counters would make an accepted reset visible.
  device.Maintenance().SetCounters(3, 1);
  Send(device, 254, ToBytes("G"), kPowerOn);
  EXPECT_FALSE(device.Maintenance().Clock().has_value());
  EXPECT_EQ(device.Options().password, "6913");
  EXPECT_EQ(device.Maintenance().CounterResets(), 0u);
  // The restart is the one service command that works without a login.
  Send(device, 255, ToBytes("B"), kPowerOn);
  EXPECT_EQ(device.Bootloader().Entries(), 1u);
}

TEST(SimMaintenance, CounterResetIsSilentAndShowsInTheStatus) {
  SimDevice device({}, kPowerOn);
  ASSERT_TRUE(LogIn(device, kPowerOn));
  device.Maintenance().SetCounters(3, 1);
  const auto status = [&](SimTime at) {
    const auto writes = Send(device, 253, ToBytes("G"), at);
    // The status payload lies between the three header bytes and the checksum.
    return writes.size() == 1 ? Bytes(writes[0].begin() + 3, writes[0].end() - 1) : Bytes{};
  };
  Bytes before = status(kPowerOn + 1s);
  ASSERT_EQ(before.size(), 10u);
  EXPECT_EQ(before[kStatusSmsUsed], 3);
  EXPECT_EQ(before[kStatusCallsUsed], 1);

  // A reset needs payload 'G'; neither form gets a reply.
  EXPECT_TRUE(Send(device, 254, ToBytes("X"), kPowerOn + 2s).empty());
  EXPECT_EQ(device.Maintenance().CounterResets(), 0u);
  EXPECT_TRUE(Send(device, 254, ToBytes("G"), kPowerOn + 2s).empty());
  EXPECT_EQ(device.Maintenance().CounterResets(), 1u);
  Bytes after = status(kPowerOn + 3s);
  ASSERT_EQ(after.size(), 10u);
  EXPECT_EQ(after[kStatusSmsUsed], 0);
  EXPECT_EQ(after[kStatusCallsUsed], 0);
}

TEST(SimMaintenance, ChangedPasswordIsTheOneTheNextLoginNeeds) {
  SimDevice device({}, kPowerOn);
  ASSERT_TRUE(LogIn(device, kPowerOn));
  // The new password is answered with an empty type-3 frame.
  EXPECT_EQ(Send(device, 3, ToBytes("2468"), kPowerOn + 1s), std::vector<Bytes>{Reply(3)});
  // Nothing to change to: no answer, the password stays.
  EXPECT_TRUE(Send(device, 3, {}, kPowerOn + 1s).empty());
  Send(device, 2, ToBytes("W"), kPowerOn + 2s);
  EXPECT_FALSE(LogIn(device, kPowerOn + 3s, "6913"));
  EXPECT_TRUE(LogIn(device, kPowerOn + 4s, "2468"));
}

TEST(SimMaintenance, RestartDropsTheSessionForTheBootloaderForAFewSeconds) {
  SimDevice device({}, kPowerOn);
  ASSERT_TRUE(LogIn(device, kPowerOn));
  // Another payload is no restart.
  EXPECT_TRUE(Send(device, 255, ToBytes("G"), kPowerOn + 1s).empty());
  EXPECT_TRUE(device.LoggedIn());

  const SimTime restart = kPowerOn + 2s;
  EXPECT_TRUE(Send(device, 255, ToBytes("B"), restart).empty());
  EXPECT_FALSE(device.LoggedIn());
  EXPECT_TRUE(device.Bootloader().Active(restart));
  // The bootloader answers no login, and every frame keeps it waiting.
  EXPECT_TRUE(Send(device, 1, ToBytes("6913"), restart + SimBootloader::kStay).empty());
  const SimTime lastFrame = restart + SimBootloader::kStay;
  EXPECT_TRUE(device.Bootloader().Active(lastFrame + SimBootloader::kStay));
  // The bootloader is still active at lastFrame + kStay itself, so only a login one millisecond
  // later succeeds.
  EXPECT_TRUE(LogIn(device, lastFrame + SimBootloader::kStay + 1ms));
}

}  // namespace
}  // namespace tq7sim
