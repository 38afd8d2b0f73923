#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <variant>
#include <vector>

#include "SimCommandLine.h"
#include "SimDevice.h"
#include "SimEventRegister.h"
#include "SimPtyServer.h"
#include "SimTestSupport.h"

namespace tq7sim {
namespace {

using namespace std::chrono_literals;
using test::kLogin;
using test::OpenRawClient;
using test::ScopedFd;
using test::ToBytes;
using test::WriteAll;

const SimTime kPowerOn{};
constexpr std::size_t kWholeLine = 1 << 20;

// The record's time stamp as one comparable value.
std::tuple<int, int, int, int, int, int> Stamp(const SimEventRecord& r) {
  return {r[0], r[1] & 0x0F, r[2], r[3], r[4], r[5]};
}

std::vector<SimStreamFrame> TakeAll(SimEventRegister& events) {
  return events.Take(kWholeLine);
}

TEST(SimEventHistory, PlausibleWeeksInTimeOrder) {
  const auto history = MakeSimHistory(SimEventRegister::kMostEvents, 1);
  ASSERT_EQ(history.size(), 4095u);
  EXPECT_EQ(SimEventCodeOf(history[0]), kEventStart);
  std::set<int> codes;
  for (std::size_t i = 0; i < history.size(); ++i) {
    const SimEventRecord& r = history[i];
    codes.insert(SimEventCodeOf(r));
    ASSERT_GE(r[1] & 0x0F, 1);
    ASSERT_LE(r[1] & 0x0F, 12);
    ASSERT_GE(r[2], 1);
    ASSERT_LE(r[2], 31);
    ASSERT_LT(r[3], 24);
    ASSERT_LT(r[4], 60);
    ASSERT_LT(r[5], 60);
    ASSERT_LT(r[7], 10) << "tenths";
    if (i > 0) {
      ASSERT_LE(Stamp(history[i - 1]), Stamp(r)) << i;
    }
  }
  EXPECT_EQ(codes.size(), 16u) << "every kind of event, inputs included";

  // The default register spans weeks, mostly the hourly log.
  const auto usual = MakeSimHistory(SimEventRegister::kDefaultEvents, 1);
  ASSERT_EQ(usual.size(), 400u);
  EXPECT_GE(std::get<1>(Stamp(usual.back())) * 31 + std::get<2>(Stamp(usual.back())) -
                (std::get<1>(Stamp(usual.front())) * 31 + std::get<2>(Stamp(usual.front()))),
            14);
  const auto logs = std::count_if(usual.begin(), usual.end(), [](const SimEventRecord& r) {
    return SimEventCodeOf(r) == kEventTemperatureLog;
  });
  EXPECT_GT(logs, 300);
  EXPECT_LT(logs, 400);

  EXPECT_EQ(MakeSimHistory(50, 7), MakeSimHistory(50, 7));
  EXPECT_NE(MakeSimHistory(400, 7), MakeSimHistory(400, 8));
  EXPECT_TRUE(MakeSimHistory(0, 1).empty());
}

// What a chart of the history shows: doors left open as short rises that
// raise a high alarm and are back to normal within the hour, and a room
// that warms while the mains is out and the battery runs the recorder.
TEST(SimEventHistory, DoorsAndOutagesShowInTheTemperatures) {
  const auto history = MakeSimHistory(SimEventRegister::kMostEvents, 1);
  const auto degrees = [](const SimEventRecord& r) { return r[6] + r[7] / 10.0; };
  const auto minutes = [](const SimEventRecord& r) { return r[3] * 60 + r[4]; };
  int doors = 0, outages = 0, warmer = 0;
  for (std::size_t i = 1; i + 1 < history.size(); ++i) {
    const SimEventRecord& r = history[i];
    if (SimEventCodeOf(r) == kEventTemperatureHigh &&
        SimEventCodeOf(history[i - 1]) == kEventTemperatureLog &&
        SimEventCodeOf(history[i + 1]) == kEventTemperatureNormal &&
        minutes(history[i + 1]) - minutes(r) > 0 && minutes(history[i + 1]) - minutes(r) < 60) {
      ++doors;
      EXPECT_GT(degrees(r), 8.0);
      EXPECT_LT(degrees(history[i + 1]), 8.0);
      EXPECT_LT(degrees(history[i - 1]), 7.0) << "cold before the door opened";
    }
    if (SimEventCodeOf(r) != kEventMainsLost)
      continue;
    // The logs while it is out: the last is warmer than the first.
    std::vector<double> logs;
    for (std::size_t j = i + 1; j < history.size() && SimEventCodeOf(history[j]) != kEventMainsBack;
         ++j) {
      if (SimEventCodeOf(history[j]) == kEventTemperatureLog)
        logs.push_back(degrees(history[j]));
    }
    if (logs.size() >= 3) {
      ++outages;
      warmer += logs.back() > logs.front();
    }
  }
  EXPECT_GE(doors, 10);
  EXPECT_GE(outages, 5);
  EXPECT_GE(warmer, outages - 1);
}

TEST(SimEventRegister, DownloadIsHeaderRecordsEnd) {
  SimEventRegister events(3, 1);
  EXPECT_FALSE(events.Streaming());
  events.StartDownload();
  const auto frames = TakeAll(events);
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(frames[0].type, 93);
  EXPECT_EQ(frames[0].payload, (Bytes{24, 0}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(frames[1 + i].type, 91);
    EXPECT_EQ(frames[1 + i].payload, Bytes(events.Records()[i].begin(), events.Records()[i].end()));
  }
  EXPECT_EQ(frames[4].type, 90);
  EXPECT_FALSE(events.Streaming());
  EXPECT_TRUE(TakeAll(events).empty());

  // A full register: 32760 bytes, little-endian.
  SimEventRegister full(SimEventRegister::kMostEvents, 1);
  full.StartDownload();
  EXPECT_EQ(full.Take(1).front().payload, (Bytes{0xF8, 0x7F}));
  EXPECT_EQ(TakeAll(full).size(), 4096u);
}

TEST(SimEventRegister, HandsOutNoMoreThanTheLineTakes) {
  SimEventRegister events(100, 1);
  events.StartDownload();
  // Header (6 bytes) and records (12 bytes each) as room allows, the last
  // frame possibly reaching past it.
  EXPECT_EQ(events.Take(0).size(), 0u);
  EXPECT_EQ(events.Take(1).size(), 1u);
  EXPECT_EQ(events.Take(12).size(), 1u);
  EXPECT_EQ(events.Take(13).size(), 2u);
  EXPECT_EQ(events.Take(120).size(), 10u);
  EXPECT_EQ(events.RecordsSent(), 13u);

  // Stopped, it sends nothing more, not even the end of history.
  events.Stop();
  EXPECT_FALSE(events.Streaming());
  EXPECT_TRUE(TakeAll(events).empty());
}

TEST(SimEventRegister, ClearAndUnaskedRecords) {
  SimEventRegister events(5, 1);
  // Unasked: records from the first on, round the register, no header or end.
  ASSERT_TRUE(events.StartUnasked(7));
  EXPECT_FALSE(events.StartUnasked(1)) << "not while a stream runs";
  const auto unasked = TakeAll(events);
  ASSERT_EQ(unasked.size(), 7u);
  for (std::size_t i = 0; i < unasked.size(); ++i) {
    EXPECT_EQ(unasked[i].type, 91);
    const auto& record = events.Records()[i % 5];
    EXPECT_EQ(unasked[i].payload, Bytes(record.begin(), record.end()));
  }

  events.StartDownload();
  events.Clear();
  EXPECT_FALSE(events.Streaming()) << "a clear ends the stream";
  EXPECT_TRUE(events.Records().empty());
  EXPECT_FALSE(events.StartUnasked(3));
  events.StartDownload();
  const auto empty = TakeAll(events);
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_EQ(empty[0].payload, (Bytes{0, 0}));
  EXPECT_EQ(empty[1].type, 90);
}

// Sends one frame and returns the replies now due, decoded.
std::vector<SimFrame> Exchange(SimDevice& device, std::uint8_t type, const Bytes& payload,
                               std::size_t room = 0) {
  device.Receive(BuildSimFrame(kStartToDevice, type, payload), kPowerOn);
  if (room > 0 && device.StreamPending()) {
    device.FeedStream(kPowerOn, room);
  }
  SimFrameDecoder decoder(kStartFromDevice);
  std::vector<SimFrame> replies;
  for (const SimWrite& write : device.TakeDue(kPowerOn)) {
    for (SimFrame& frame : decoder.Feed(write.bytes)) {
      replies.push_back(std::move(frame));
    }
  }
  return replies;
}

TEST(SimDeviceEvents, RequestsStopAndClearOnTheWire) {
  SimDeviceOptions options;
  options.events = 20;
  SimDevice device(options, kPowerOn);
  // Not logged in: no download, no clear. A stop is always acknowledged.
  EXPECT_TRUE(Exchange(device, 93, ToBytes("h"), kWholeLine).empty());
  EXPECT_TRUE(Exchange(device, 96, ToBytes("x")).empty());
  const auto ack = Exchange(device, 95, ToBytes("x"));
  ASSERT_EQ(ack.size(), 1u);
  EXPECT_EQ(ack[0].raw, (Bytes{114, 95, 1, 'x', 74}));

  device.Receive(kLogin, kPowerOn);
  device.TakeDue(kPowerOn);
  const auto download = Exchange(device, 93, ToBytes("h"), kWholeLine);
  ASSERT_EQ(download.size(), 22u);
  EXPECT_EQ(download.front().raw, (Bytes{114, 93, 2, 160, 0, 113}));
  EXPECT_EQ(download.back().type, 90);

  // Mid-stream, a stop request ends it with its acknowledgement.
  EXPECT_EQ(Exchange(device, 93, ToBytes("h"), 30).size(), 3u);
  EXPECT_TRUE(device.StreamPending());
  const auto stopped = Exchange(device, 95, ToBytes("x"));
  ASSERT_EQ(stopped.size(), 1u);
  EXPECT_EQ(stopped[0].type, 95);
  EXPECT_FALSE(device.StreamPending());

  const auto cleared = Exchange(device, 96, ToBytes("x"));
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_EQ(cleared[0].raw, (Bytes{114, 96, 1, 'x', 75}));
  EXPECT_TRUE(device.Events().Records().empty());
}

TEST(SimDeviceEvents, RepliesStillOnTheirWayCountAgainstTheRoom) {
  SimDevice device({}, kPowerOn);
  device.Receive(kLogin, kPowerOn);
  device.TakeDue(kPowerOn);
  device.Faults().delay = 100ms;
  device.Receive(BuildSimFrame(kStartToDevice, 93, ToBytes("h")), kPowerOn);
  device.FeedStream(kPowerOn, 100);
  const std::size_t first = device.Events().RecordsSent();
  EXPECT_GT(first, 0u);
  // Nothing has gone out yet: the line has no room for more.
  device.FeedStream(kPowerOn, 100);
  EXPECT_EQ(device.Events().RecordsSent(), first);
  device.TakeDue(kPowerOn + 100ms);
  device.FeedStream(kPowerOn + 100ms, 100);
  EXPECT_GT(device.Events().RecordsSent(), first);
}

TEST(SimDeviceEvents, UnaskedRecordsFaultSendsThemOnce) {
  SimDevice device({}, kPowerOn);
  device.Faults().unaskedRecords = 3;
  EXPECT_TRUE(device.StreamPending());
  device.FeedStream(kPowerOn, kWholeLine);
  EXPECT_EQ(device.Faults().unaskedRecords, 0);
  EXPECT_FALSE(device.StreamPending());
  SimFrameDecoder decoder(kStartFromDevice);
  std::vector<SimFrame> frames;
  for (const SimWrite& write : device.TakeDue(kPowerOn)) {
    for (SimFrame& frame : decoder.Feed(write.bytes)) {
      frames.push_back(std::move(frame));
    }
  }
  ASSERT_EQ(frames.size(), 3u);
  for (const SimFrame& frame : frames) {
    EXPECT_EQ(frame.type, 91);
  }
}

// Reads device frames from the client side of the pty, keeping a frame
// that a read cut in two for the next read.
class FrameReader {
 public:
  explicit FrameReader(int fd) : fd_(fd) {}

  // The next `count` frames, or fewer when the line stays quiet this long.
  std::vector<SimFrame> Next(std::size_t count, std::chrono::milliseconds quiet = 10s) {
    while (frames_.size() < count) {
      pollfd pfd{fd_, POLLIN, 0};
      if (::poll(&pfd, 1, static_cast<int>(quiet.count())) <= 0) {
        break;
      }
      std::uint8_t buffer[512];
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) {
        break;
      }
      for (SimFrame& frame : decoder_.Feed(std::span(buffer, static_cast<std::size_t>(n)))) {
        frames_.push_back(std::move(frame));
      }
    }
    const std::size_t taken = std::min(count, frames_.size());
    std::vector<SimFrame> out(std::make_move_iterator(frames_.begin()),
                              std::make_move_iterator(frames_.begin() + taken));
    frames_.erase(frames_.begin(), frames_.begin() + taken);
    return out;
  }

 private:
  int fd_;
  SimFrameDecoder decoder_{kStartFromDevice};
  std::deque<SimFrame> frames_;
};

// Over a real pty: the stream waits for a reader instead of losing what
// the line cannot hold, and a stop request cuts it after a few records.
TEST(SimPtyServerEvents, StreamsAsTheReaderTakesItAndStopsPromptly) {
  SimDeviceOptions options;
  options.events = SimEventRegister::kMostEvents;
  SimPtyServer server(options);
  ScopedFd client = OpenRawClient(server.SlavePath());
  ASSERT_GE(client.Get(), 0);
  FrameReader reader(client.Get());
  ASSERT_TRUE(WriteAll(client.Get(), kLogin));
  ASSERT_EQ(reader.Next(1).size(), 1u);

  ASSERT_TRUE(WriteAll(client.Get(), BuildSimFrame(kStartToDevice, 93, ToBytes("h"))));
  // Nobody reads for a while: the server holds the rest back.
  std::this_thread::sleep_for(200ms);
  const auto all = reader.Next(4097);
  ASSERT_EQ(all.size(), 4097u);
  EXPECT_EQ(all.front().type, 93);
  EXPECT_EQ(all.back().type, 90);
  const auto records = server.WithDevice([](SimDevice& d) { return d.Events().Records(); });
  for (std::size_t i = 0; i < records.size(); ++i) {
    ASSERT_EQ(all[i + 1].payload, Bytes(records[i].begin(), records[i].end())) << i;
  }
  EXPECT_TRUE(reader.Next(1, 100ms).empty());

  ASSERT_TRUE(WriteAll(client.Get(), BuildSimFrame(kStartToDevice, 93, ToBytes("h"))));
  ASSERT_EQ(reader.Next(101).size(), 101u);
  ASSERT_TRUE(WriteAll(client.Get(), BuildSimFrame(kStartToDevice, 95, ToBytes("x"))));
  const auto rest = reader.Next(4096, 300ms);
  ASSERT_FALSE(rest.empty());
  EXPECT_EQ(rest.back().type, 95) << "the acknowledgement ends the stream";
  EXPECT_EQ(std::count_if(rest.begin(), rest.end(), [](const SimFrame& f) { return f.type == 90; }),
            0);
  // About the unread kilobyte (some 80 records) follows the request; a
  // machine short of CPU lets the kernel hold more, never the register.
  EXPECT_LT(rest.size(), 2000u);
}

TEST(SimCommandLineEvents, EventsOption) {
  const auto parse = [](std::vector<std::string> args) { return ParseSimCommandLine(args); };
  EXPECT_EQ(std::get<SimCommandLine>(parse({})).device.events, SimEventRegister::kDefaultEvents);
  EXPECT_EQ(std::get<SimCommandLine>(parse({"--events", "4095"})).device.events, 4095);
  EXPECT_EQ(std::get<SimCommandLine>(parse({"--events=0"})).device.events, 0);
  for (const char* bad : {"4096", "-1", "", "12x"}) {
    EXPECT_TRUE(std::holds_alternative<SimUsageError>(parse({"--events", bad}))) << bad;
  }
}

}  // namespace
}  // namespace tq7sim
