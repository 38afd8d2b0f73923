/*
 * Drives SimPtyServer through its real pseudo-terminal. Raw clients open the slave path, write
 * frames with WriteAll and decode the device's replies with ReadReplies. WithDevice reaches into
 * the simulated device from the test thread, either to inspect what it received or to change its
 * faults while the server runs. The tests cover serving successive clients, faults changed
 * mid-run, a trace callback seeing both directions, and a hang-up reaching the client when the
 * master is closed.
 */
#include <gtest/gtest.h>

#include "SimPtyServer.h"
#include "SimTestSupport.h"

namespace tq7sim {
namespace {

using namespace std::chrono_literals;
using test::OpenRawClient;
using test::ReadReplies;
using test::ScopedFd;
using test::ToBytes;
using test::WriteAll;

using test::kLogin;
// A second request frame as raw bytes; only the type and payload length of its reply are checked.
const Bytes kStatusPoll = {82, 253, 1, 71, 151};

TEST(SimPtyServer, AnswersOverRealPtyAcrossClients) {
  SimPtyServer server;
  {
    // Inner scope: the first client's descriptor closes at its end, before the second client opens
    // the same slave path.
    ScopedFd client = OpenRawClient(server.SlavePath());
    ASSERT_GE(client.Get(), 0) << server.SlavePath();
    ASSERT_TRUE(WriteAll(client.Get(), kLogin));
    const auto replies = ReadReplies(client.Get(), 1);
    ASSERT_EQ(replies.size(), 1u);
    // The whole reply is compared byte for byte, checksum included.
    EXPECT_EQ(replies[0].raw, (Bytes{114, 1, 2, 84, 58, 3}));
  }
  // The first client has gone; a second one is served without a hang-up.
  ScopedFd client = OpenRawClient(server.SlavePath());
  ASSERT_GE(client.Get(), 0);
  ASSERT_TRUE(WriteAll(client.Get(), kStatusPoll));
  const auto replies = ReadReplies(client.Get(), 1);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].type, 253);
  EXPECT_EQ(replies[0].payload.size(), 10u);

  // Counts go by frame type across both clients, so the login and the status poll each count
  // exactly once.
  server.WithDevice([&](SimDevice& device) {
    EXPECT_EQ(device.ReceivedCount(1), 1u);
    EXPECT_EQ(device.ReceivedCount(253), 1u);
    ASSERT_FALSE(device.ReceivedLog().empty());
    EXPECT_EQ(device.ReceivedLog().front().raw, kLogin);
  });
}

TEST(SimPtyServer, FaultsFlippedWhileRunningApply) {
  SimPtyServer server({"1111", 49, 7});
  ScopedFd client = OpenRawClient(server.SlavePath());
  ASSERT_GE(client.Get(), 0);

  // Split and delayed: the server must wake for each due byte by itself.
  server.WithDevice([](SimDevice& device) {
    device.Faults().split = true;
    device.Faults().delay = 200ms;
  });
  // Taken before the write, so the elapsed time checked below covers the whole configured delay.
  const auto sentAt = std::chrono::steady_clock::now();
  ASSERT_TRUE(WriteAll(client.Get(), BuildSimFrame(kStartToDevice, 1, ToBytes("1111"))));
  const auto replies = ReadReplies(client.Get(), 1);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_GE(std::chrono::steady_clock::now() - sentAt, 200ms) << "not before its delay";
  EXPECT_EQ(replies[0].payload, (Bytes{'T', 49}));

  // Assigning default SimFaults turns split and delay off again, and the next poll gets its single
  // reply.
  server.WithDevice([](SimDevice& device) { device.Faults() = SimFaults{}; });
  ASSERT_TRUE(WriteAll(client.Get(), kStatusPoll));
  EXPECT_EQ(ReadReplies(client.Get(), 1).size(), 1u);
}

TEST(SimPtyServer, TraceSeesFramesBothWays) {
  std::mutex mutex;
  std::vector<std::pair<SimTraceDirection, Bytes>> trace;
  // The callback locks because it can run on the server's thread while this thread later reads
  // trace.
  SimPtyServer server({}, [&](SimTraceDirection direction, std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(mutex);
    trace.emplace_back(direction, Bytes(bytes.begin(), bytes.end()));
  });
  ScopedFd client = OpenRawClient(server.SlavePath());
  ASSERT_GE(client.Get(), 0);
  ASSERT_TRUE(WriteAll(client.Get(), kLogin));
  ASSERT_EQ(ReadReplies(client.Get(), 1).size(), 1u);
  // Stopping first means no callback can still append to trace while it is compared.
  server.Stop();
  const std::vector<std::pair<SimTraceDirection, Bytes>> expected = {
      {SimTraceDirection::kReceived, kLogin}, {SimTraceDirection::kSent, {114, 1, 2, 84, 58, 3}}};
  EXPECT_EQ(trace, expected);
}

TEST(SimPtyServer, CloseMasterHangsUpClient) {
  SimPtyServer server;
  ScopedFd client = OpenRawClient(server.SlavePath());
  ASSERT_GE(client.Get(), 0);
  // Closing the master must wake the client's poll with POLLHUP within the 10 second limit.
  server.CloseMaster();
  pollfd pfd{client.Get(), POLLIN, 0};
  ASSERT_EQ(::poll(&pfd, 1, 10000), 1);
  EXPECT_TRUE(pfd.revents & POLLHUP);
  server.Stop();
  // A second Stop after the first must return without failing.
  server.Stop();
}

}  // namespace
}  // namespace tq7sim
