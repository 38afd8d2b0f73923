/*
 * Tests the simulated device's login and logout, its log of received frames, its reassembly of
 * split frames, and its live answer to type-253 status polls. The helpers send one frame at a
 * chosen simulated time and decode the writes due then. Status copies the one reply into
 * SimStatusBytes, and LogIn asserts that the password is accepted. The status tests step through
 * simulated time and check that the modem state, signal strength, temperature zone, battery and
 * input flags stay within range, change over time, and come out the same for the same options
 * however often they are polled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "SimDevice.h"
#include "SimTestSupport.h"

namespace tq7sim {
namespace {

using namespace std::chrono_literals;
using test::ToBytes;

const SimTime kPowerOn{};

// Sends one frame at `at` and returns the replies it caused, decoded.
std::vector<SimFrame> Exchange(SimDevice& device, std::uint8_t type, const Bytes& payload,
                               SimTime at) {
  device.Receive(BuildSimFrame(kStartToDevice, type, payload), at);
  SimFrameDecoder decoder(kStartFromDevice);
  std::vector<SimFrame> replies;
  for (const SimWrite& write : device.TakeDue(at)) {
    for (SimFrame& frame : decoder.Feed(write.bytes)) {
      replies.push_back(std::move(frame));
    }
  }
  // No leftover bytes means every write ended on a frame boundary.
  EXPECT_EQ(decoder.PendingBytes(), 0u);
  return replies;
}

SimStatusBytes Status(SimDevice& device, SimTime at) {
  const auto replies = Exchange(device, 253, ToBytes("G"), at);
  EXPECT_EQ(replies.size(), 1u);
  // Zero-initialized, so a missing reply yields all zeros after the expectation fails.
  SimStatusBytes status{};
  if (replies.size() == 1) {
    EXPECT_EQ(replies[0].type, 253);
    EXPECT_EQ(replies[0].payload.size(), status.size());
    // Copying at most the array size keeps a payload of the wrong length from writing past it.
    std::copy_n(replies[0].payload.begin(), std::min(status.size(), replies[0].payload.size()),
                status.begin());
  }
  return status;
}

void LogIn(SimDevice& device, SimTime at) {
  ASSERT_EQ(Exchange(device, 1, ToBytes("6913"), at).size(), 1u);
  ASSERT_TRUE(device.LoggedIn());
}

struct LoginCase {
  std::string name;
  SimDeviceOptions options;
  std::string sent;
  // The accepted and refused replies differ in their first payload byte, and the second payload
  // byte follows the version option: 58 by default, 62 when set.
  Bytes reply;  // whole frame on the wire
  bool loggedIn;
};

class SimDeviceLoginTest : public testing::TestWithParam<LoginCase> {};

TEST_P(SimDeviceLoginTest, AnswersWithVerdictAndVersion) {
  const LoginCase& c = GetParam();
  SimDevice device(c.options, kPowerOn);
  device.Receive(BuildSimFrame(kStartToDevice, 1, ToBytes(c.sent)), kPowerOn);
  const auto writes = device.TakeDue(kPowerOn);
  // Each login, accepted or not, gets exactly one write.
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].bytes, c.reply);
  EXPECT_EQ(device.LoggedIn(), c.loggedIn);
}

// A password is accepted only when it matches exactly, so shorter, longer and empty ones are
// refused, and a changed password makes the default one fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimDeviceLoginTest,
    testing::Values(
        LoginCase{"Accepted", {}, "6913", {114, 1, 2, 84, 58, 3}, true},
        LoginCase{"WrongDigit", {}, "6914", {114, 1, 2, 78, 58, 253}, false},
        LoginCase{"TooShort", {}, "691", {114, 1, 2, 78, 58, 253}, false},
        LoginCase{"TooLong", {}, "69130", {114, 1, 2, 78, 58, 253}, false},
        LoginCase{"Empty", {}, "", {114, 1, 2, 78, 58, 253}, false},
        LoginCase{"OwnPasswordAndVersion", {"1234", 62, 1}, "1234", {114, 1, 2, 84, 62, 7}, true},
        LoginCase{
            "DefaultRefusedWhenChanged", {"1234", 62, 1}, "6913", {114, 1, 2, 78, 62, 1}, false}),
    [](const testing::TestParamInfo<LoginCase>& info) { return info.param.name; });

TEST(SimDevice, RefusedLoginEndsEarlierSession) {
  SimDevice device({}, kPowerOn);
  LogIn(device, kPowerOn);
  // A refused login ends the session that was already open, so the next status poll goes
  // unanswered.
  Exchange(device, 1, ToBytes("0000"), kPowerOn + 1s);
  EXPECT_FALSE(device.LoggedIn());
  EXPECT_TRUE(Exchange(device, 253, ToBytes("G"), kPowerOn + 2s).empty());
}

TEST(SimDevice, LogoutRepliesAndEndsSession) {
  SimDevice device({}, kPowerOn);
  LogIn(device, kPowerOn);
  // Logout gets a non-empty type-2 reply and then ends the session.
  const auto replies = Exchange(device, 2, ToBytes("W"), kPowerOn + 1s);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].type, 2);
  EXPECT_FALSE(replies[0].payload.empty());
  EXPECT_FALSE(device.LoggedIn());
  EXPECT_TRUE(Exchange(device, 253, ToBytes("G"), kPowerOn + 2s).empty());
}

TEST(SimDevice, AnswersOnlyLoginUntilLoggedInAndNeverTheWakeUp) {
  const struct {
    std::uint8_t type;
    Bytes payload;
  } unanswered[] = {{0, Bytes(50, '0')}, {2, ToBytes("W")}, {253, ToBytes("G")},
                    {4, ToBytes("T")},   {77, {}},          {94, {9, 1, 2, 3, 4, 5}}};
  SimDevice device({}, kPowerOn);
  for (const auto& frame : unanswered) {
    // Before login even a status poll or a logout goes unanswered; after login, types 0, 66, 77
    // and 255 with "G" still get no reply.
    EXPECT_TRUE(Exchange(device, frame.type, frame.payload, kPowerOn).empty())
        << "type " << int(frame.type) << " before login";
  }
  LogIn(device, kPowerOn + 1s);
  for (std::uint8_t type : {0, 66, 77, 255}) {
    EXPECT_TRUE(Exchange(device, type, ToBytes("G"), kPowerOn + 2s).empty())
        << "type " << int(type) << " after login";
  }
  // No pending due time shows that no write was scheduled for later.
  EXPECT_FALSE(device.NextDue().has_value());
}

TEST(SimDevice, LogsEveryFrameReceived) {
  SimDevice device({}, kPowerOn);
  const Bytes wake = BuildSimFrame(kStartToDevice, 0, Bytes(50, '0'));
  const Bytes login = BuildSimFrame(kStartToDevice, 1, ToBytes("6913"));
  const Bytes poll = BuildSimFrame(kStartToDevice, 253, ToBytes("G"));
  // The two stray bytes between the frames are not logged, so three Receive calls give four log
  // entries. Each entry has the raw frame, its type, its payload and its arrival time.
  device.Receive(test::Concat({wake, {9, 9}, login}), kPowerOn);
  device.Receive(poll, kPowerOn + 1s);
  device.Receive(poll, kPowerOn + 2s);

  const auto& log = device.ReceivedLog();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].type, 0);
  EXPECT_EQ(log[0].payload, Bytes(50, '0'));
  EXPECT_EQ(log[0].raw, wake);
  EXPECT_EQ(log[1].raw, login);
  EXPECT_EQ(log[1].payload, ToBytes("6913"));
  EXPECT_EQ(log[3].raw, poll);
  EXPECT_EQ(log[3].at, kPowerOn + 2s);
  EXPECT_EQ(device.ReceivedCount(0), 1u);
  EXPECT_EQ(device.ReceivedCount(1), 1u);
  EXPECT_EQ(device.ReceivedCount(253), 2u);
  EXPECT_EQ(device.ReceivedCount(2), 0u);
  EXPECT_EQ(device.ReceivedTotal(), 4u);
}

TEST(SimDevice, IncompleteFrameForgottenAfterLongGap) {
  SimDevice device({}, kPowerOn);
  const Bytes login = BuildSimFrame(kStartToDevice, 1, ToBytes("6913"));
  // A client that died after three bytes must not swallow the next login.
  device.Receive(Bytes(login.begin(), login.begin() + 3), kPowerOn);
  EXPECT_EQ(Exchange(device, 1, ToBytes("6913"), kPowerOn + 5s).size(), 1u);
  // Within the gap a frame split over reads is still assembled.
  device.Receive(Bytes(login.begin(), login.begin() + 3), kPowerOn + 6s);
  // Halves arriving 100 ms apart are still joined into one login that gets one reply.
  device.Receive(Bytes(login.begin() + 3, login.end()), kPowerOn + 6s + 100ms);
  EXPECT_EQ(device.TakeDue(kPowerOn + 7s).size(), 1u);
}

TEST(SimDeviceStatus, ModemClimbsToConnectedInAboutTenSeconds) {
  SimDevice device({}, kPowerOn);
  LogIn(device, kPowerOn);
  std::set<int> seen;
  int previous = 0;
  // The device is polled every 100 ms up to 12 s. The modem state never goes down and is 0 at the
  // start. It stays below connected before 5 s and is connected from 11 s on. Signal strength
  // reads as unknown until then and afterwards lies from 12 to 22.
  for (auto t = 0ms; t <= 12s; t += 100ms) {
    const SimStatusBytes status = Status(device, kPowerOn + t);
    const int modem = status[kStatusModem];
    EXPECT_GE(modem, previous) << "at " << t.count() << " ms";
    EXPECT_LE(modem, 16);
    previous = modem;
    seen.insert(modem);
    if (modem < kModemConnected) {
      EXPECT_EQ(status[kStatusRssi], kRssiUnknown) << "at " << t.count() << " ms";
    } else {
      EXPECT_GE(status[kStatusRssi], 12);
      EXPECT_LE(status[kStatusRssi], 22);
    }
    if (t == 0ms) {
      EXPECT_EQ(modem, 0);
    }
    if (t < 5s) {
      EXPECT_LT(modem, kModemConnected);
    }
    if (t >= 11s) {
      EXPECT_EQ(modem, kModemConnected);
    }
  }
  // 17 distinct values are the states 0 through 16.
  EXPECT_EQ(seen.size(), 17u) << "every modem state is passed through";
}

TEST(SimDeviceStatus, LiveValuesStayInRangeAndChangeNowAndThen) {
  SimDevice device({}, kPowerOn);
  LogIn(device, kPowerOn);
  std::set<int> zones;
  std::set<int> rssis;
  std::set<int> batteries;
  const std::uint8_t toggles[] = {kFlagIn1, kFlagIn2, kFlagSupply};
  std::vector<std::vector<int>> flipSeconds(std::size(toggles));
  std::uint8_t lastFlags = 0;
  // Three simulated hours, polled once a second, make 10801 polls.
  const int kSeconds = 3 * 3600;
  for (int s = 0; s <= kSeconds; ++s) {
    const SimStatusBytes status = Status(device, kPowerOn + std::chrono::seconds(s));
    // Whole degrees and hundredths combine into one number: 5 and 25 give 525. The reading must
    // lie from 100 to 1000.
    const int hundredths = status[kStatusTempWhole] * 100 + status[kStatusTempHundredths];
    ASSERT_LE(status[kStatusTempHundredths], 99);
    ASSERT_GE(hundredths, 100) << "at " << s << " s";
    ASSERT_LE(hundredths, 1000) << "at " << s << " s";
    const int zone = status[kStatusZone];
    // Zone 0 is below 200 hundredths and zone 2 above 800; 200 and 800 themselves belong to zone
    // 1.
    const int expectedZone = hundredths < 200 ? 0 : hundredths > 800 ? 2 : 1;
    ASSERT_EQ(zone, expectedZone) << "at " << s << " s, " << hundredths;
    ASSERT_LE(status[kStatusBattery], 100);
    ASSERT_EQ(status[kStatusEvents], 0);
    ASSERT_EQ(status[kStatusSmsUsed], 0);
    ASSERT_EQ(status[kStatusCallsUsed], 0);
    zones.insert(zone);
    batteries.insert(status[kStatusBattery]);
    // Signal strength is collected only after 10 s, once the modem could be connected.
    if (s > 10) {
      rssis.insert(status[kStatusRssi]);
    }
    for (std::size_t i = 0; i < std::size(toggles); ++i) {
      // XOR with the previous flags marks each toggled bit. Second 0 is skipped because lastFlags
      // does not yet hold a reading.
      if (s > 0 && ((status[kStatusFlags] ^ lastFlags) & toggles[i])) {
        flipSeconds[i].push_back(s);
      }
    }
    lastFlags = status[kStatusFlags];
  }
  EXPECT_EQ(zones, (std::set<int>{0, 1, 2}));
  EXPECT_GT(rssis.size(), 1u);
  EXPECT_GE(*rssis.begin(), 12);
  EXPECT_LE(*rssis.rbegin(), 22);
  EXPECT_GT(batteries.size(), 1u);
  for (std::size_t i = 0; i < std::size(toggles); ++i) {
    ASSERT_GE(flipSeconds[i].size(), 10u) << "flag " << int(toggles[i]);
    for (std::size_t k = 1; k < flipSeconds[i].size(); ++k) {
      // Each input or supply flag must flip at least 10 times, and never twice within 10 seconds.
      EXPECT_GE(flipSeconds[i][k] - flipSeconds[i][k - 1], 10) << "flag " << int(toggles[i]);
    }
  }
}

TEST(SimDeviceStatus, SameSeedSameValuesHoweverOftenAsked) {
  SimDevice often({}, kPowerOn);
  SimDevice once({}, kPowerOn);
  SimDevice otherSeed({"6913", 58, 2}, kPowerOn);
  LogIn(often, kPowerOn);
  LogIn(once, kPowerOn);
  LogIn(otherSeed, kPowerOn);
  const SimTime end = kPowerOn + 2h + 300ms;
  // "often" is polled every 700 ms and "once" only at the end. Equal answers at the end show the
  // values depend on the time, not on how many polls came before.
  for (SimTime t = kPowerOn; t < end; t += 700ms) {
    Status(often, t);
  }
  const SimStatusBytes fromOften = Status(often, end);
  EXPECT_EQ(fromOften, Status(once, end));
  bool differs = false;
  // The comparison steps minute by minute up to 30 minutes and stops at the first difference.
  for (auto t = 1min; t <= 30min && !differs; t += 1min) {
    differs = Status(once, end + t) != Status(otherSeed, end + t);
  }
  EXPECT_TRUE(differs) << "another seed gives other values";
}

}  // namespace
}  // namespace tq7sim
