/*
 * Checks each switch of SimFaults by playing one fixed four-frame script into a SimDevice and
 * comparing what it writes with the replies the same script gets with no faults. Play sets the
 * faults before the first frame, feeds each frame at its scripted time, then collects everything
 * due within an hour, so a delay cannot push a reply out of the result. The parameterized test
 * rebuilds the healthy baseline for every case. Two plain tests cover how a delayed reply holds
 * back a later one, and how a fault switched on mid-session acts only on replies still to come.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SimDevice.h"
#include "SimTestSupport.h"

namespace tq7sim {
namespace {

using namespace std::chrono_literals;
using test::Concat;
using test::ToBytes;

// Default-constructed time origin; every send and due time below is an offset from it.
const SimTime kPowerOn{};

struct Sent {
  std::chrono::milliseconds at;
  std::uint8_t type;
  std::string payload;
};

// Four frames that each get one reply from a healthy device; the two status
// polls bracket the silent-from trigger.
const Sent kScript[] = {
    {0ms, 1, "6913"},
    {11000ms, 253, "G"},
    {12000ms, 253, "G"},
    {13000ms, 1, "6913"},
};

struct Run {
  std::vector<SimWrite> writes;
  SimFaults faultsAfter;
};

// Returns the due writes together with the fault settings as they stand after the run, so cases
// can check that one-shot counters have counted down.
Run Play(const std::function<void(SimFaults&)>& setFaults) {
  SimDevice device({}, kPowerOn);
  setFaults(device.Faults());
  for (const Sent& sent : kScript) {
    device.Receive(BuildSimFrame(kStartToDevice, sent.type, ToBytes(sent.payload)),
                   kPowerOn + sent.at);
  }
  // Taking everything due an hour after power-on collects every reply, since the latest send is at
  // 13 s plus any delay.
  return {device.TakeDue(kPowerOn + 1h), device.Faults()};
}

// Each reply of a device without faults, as its own frame.
std::vector<Bytes> HealthyReplies() {
  std::vector<Bytes> replies;
  // The empty callback leaves every fault off, giving the baseline each case is compared with.
  for (const SimWrite& write : Play([](SimFaults&) {}).writes) {
    replies.push_back(write.bytes);
  }
  return replies;
}

std::vector<Bytes> BytesOf(const std::vector<SimWrite>& writes) {
  std::vector<Bytes> bytes;
  for (const SimWrite& write : writes) {
    bytes.push_back(write.bytes);
  }
  return bytes;
}

// Raises the final byte by one; the CorruptNext case expects exactly this change in each corrupted
// reply.
Bytes Corrupted(Bytes frame) {
  ++frame.back();
  return frame;
}

struct FaultCase {
  std::string name;
  std::function<void(SimFaults&)> set;
  // Checks the writes against the healthy replies r[0..3].
  std::function<void(const Run&, const std::vector<Bytes>& r)> check;
};

class SimFaultsTest : public testing::TestWithParam<FaultCase> {};

TEST_P(SimFaultsTest, ChangesRepliesAsSwitched) {
  const std::vector<Bytes> healthy = HealthyReplies();
  // Each scripted frame must give exactly one healthy reply, or the index-based checks against
  // r[0..3] would not line up.
  ASSERT_EQ(healthy.size(), std::size(kScript));
  const FaultCase& c = GetParam();
  c.check(Play(c.set), healthy);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimFaultsTest,
    testing::Values(
        FaultCase{"None", [](SimFaults&) {},
                  [](const Run& run, const std::vector<Bytes>& r) {
                    EXPECT_EQ(BytesOf(run.writes), r);
                    for (std::size_t i = 0; i < run.writes.size(); ++i) {
                      // With no fault each reply is due at the same instant its request arrived.
                      EXPECT_EQ(run.writes[i].due, kPowerOn + kScript[i].at);
                    }
                  }},
        FaultCase{"DropNext", [](SimFaults& f) { f.dropNext = 2; },
                  [](const Run& run, const std::vector<Bytes>& r) {
                    // The replies to the first login and the first status poll are dropped, and
                    // the counter ends at zero, so it counts down once per dropped reply.
                    EXPECT_EQ(BytesOf(run.writes), (std::vector<Bytes>{r[2], r[3]}));
                    EXPECT_EQ(run.faultsAfter.dropNext, 0);
                  }},
        FaultCase{"DropType", [](SimFaults& f) { f.dropType = 253; },
                  [](const Run& run, const std::vector<Bytes>& r) {
                    // Both replies to the type-253 polls vanish while the two logins are still
                    // answered.
                    EXPECT_EQ(BytesOf(run.writes), (std::vector<Bytes>{r[0], r[3]}));
                  }},
        FaultCase{"CorruptNext", [](SimFaults& f) { f.corruptNext = 2; },
                  [](const Run& run, const std::vector<Bytes>& r) {
                    EXPECT_EQ(BytesOf(run.writes),
                              (std::vector<Bytes>{Corrupted(r[0]), Corrupted(r[1]), r[2], r[3]}));
                    // As with dropNext, the two corrupted replies use up the counter.
                    EXPECT_EQ(run.faultsAfter.corruptNext, 0);
                  }},
        FaultCase{"Split", [](SimFaults& f) { f.split = true; },
                  [](const Run& run, const std::vector<Bytes>& r) {
                    const Bytes all = Concat(r);
                    // Every byte of the four replies arrives as a write of its own; a five-byte
                    // reply, for example, becomes five one-byte writes.
                    ASSERT_EQ(run.writes.size(), all.size());
                    for (std::size_t i = 0; i < all.size(); ++i) {
                      EXPECT_EQ(run.writes[i].bytes, Bytes{all[i]});
                    }
                  }},
        FaultCase{"Merge", [](SimFaults& f) { f.merge = true; },
                  [](const Run& run, const std::vector<Bytes>& r) {
                    // Replies are joined in pairs, so four replies become two writes.
                    EXPECT_EQ(BytesOf(run.writes),
                              (std::vector<Bytes>{Concat({r[0], r[1]}), Concat({r[2], r[3]})}));
                  }},
        FaultCase{"Noise", [](SimFaults& f) { f.noise = true; },
                  [](const Run& run, const std::vector<Bytes>& r) {
                    ASSERT_EQ(run.writes.size(), r.size());
                    for (std::size_t i = 0; i < r.size(); ++i) {
                      const Bytes& w = run.writes[i].bytes;
                      // Each write starts with between one and eight noise bytes, followed by the
                      // reply unchanged.
                      ASSERT_GT(w.size(), r[i].size()) << "reply " << i << " has noise";
                      const std::size_t noise = w.size() - r[i].size();
                      EXPECT_LE(noise, 8u);
                      EXPECT_EQ(Bytes(w.begin() + noise, w.end()), r[i]);
                      // The noise never holds the reply start byte, so a reader looking for that
                      // byte cannot lock onto the noise.
                      EXPECT_EQ(std::count(w.begin(), w.begin() + noise, kStartFromDevice), 0);
                    }
                  }},
        FaultCase{
            "Silent", [](SimFaults& f) { f.silent = true; },
            [](const Run& run, const std::vector<Bytes>&) { EXPECT_TRUE(run.writes.empty()); }},
        FaultCase{"SilentFromStatus", [](SimFaults& f) { f.silentFrom = 253; },
                  [](const Run& run, const std::vector<Bytes>& r) {
                    // Silence starts with the first 253 poll and then stays on, so even the login
                    // at 13 s goes unanswered.
                    EXPECT_EQ(BytesOf(run.writes), (std::vector<Bytes>{r[0]}));
                  }},
        FaultCase{
            "SilentFromUnsentType", [](SimFaults& f) { f.silentFrom = 96; },
            [](const Run& run, const std::vector<Bytes>& r) { EXPECT_EQ(BytesOf(run.writes), r); }},
        FaultCase{"Delay", [](SimFaults& f) { f.delay = 300ms; },
                  [](const Run& run, const std::vector<Bytes>& r) {
                    EXPECT_EQ(BytesOf(run.writes), r);
                    for (std::size_t i = 0; i < run.writes.size(); ++i) {
                      // Each reply keeps its bytes but is due 300 ms after its request.
                      EXPECT_EQ(run.writes[i].due, kPowerOn + kScript[i].at + 300ms);
                    }
                  }}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST(SimFaults, DelayedReplyIsNotDueEarlyAndKeepsLineOrder) {
  SimDevice device({}, kPowerOn);
  device.Faults().delay = 500ms;
  device.Receive(BuildSimFrame(kStartToDevice, 1, ToBytes("6913")), kPowerOn);
  device.Faults().delay = 0ms;
  device.Receive(BuildSimFrame(kStartToDevice, 1, ToBytes("6913")), kPowerOn + 100ms);
  // The second reply would be due at 100 ms, yet it waits behind the first, delayed reply: nothing
  // is due before 500 ms, and then both come out together.
  EXPECT_EQ(device.NextDue(), kPowerOn + 500ms);
  EXPECT_TRUE(device.TakeDue(kPowerOn + 499ms).empty());
  EXPECT_EQ(device.TakeDue(kPowerOn + 500ms).size(), 2u);
}

TEST(SimFaults, SwitchedOnMidSessionActsOnNextReplies) {
  SimDevice device({}, kPowerOn);
  const Bytes login = BuildSimFrame(kStartToDevice, 1, ToBytes("6913"));
  device.Receive(login, kPowerOn);
  // The healthy login reply is taken first, so the drop set below can only affect later replies.
  EXPECT_EQ(device.TakeDue(kPowerOn).size(), 1u);
  device.Faults().dropNext = 1;
  device.Receive(login, kPowerOn + 1s);
  EXPECT_TRUE(device.TakeDue(kPowerOn + 1s).empty());
  device.Receive(login, kPowerOn + 2s);
  // A dropNext of 1 removed only the previous reply, so this login is answered again.
  EXPECT_EQ(device.TakeDue(kPowerOn + 2s).size(), 1u);
}

}  // namespace
}  // namespace tq7sim
