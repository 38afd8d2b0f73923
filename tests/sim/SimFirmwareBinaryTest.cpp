// tq7sim's firmware options, run as a separate process: the sample file it
// writes, the faults it takes, and the report of an update.
#include <gtest/gtest.h>

#include <fstream>

#include "SimFirmwareSample.h"
#include "SimProcess.h"
#include "SimTestSupport.h"

namespace tq7sim {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

using test::Lines;
using test::SimProcess;
using test::WaitFor;

// Waits until the output file has at least `count` lines and returns whatever WaitFor reports.
bool WaitForLines(const fs::path& file, std::size_t count) {
  return WaitFor([&] { return Lines(file).size() >= count; });
}

// Reads until `count` bytes have come or the limit passes.
Bytes ReadBytes(int fd, std::size_t count, std::chrono::milliseconds limit = 10s) {
  Bytes got;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
    pollfd pfd{fd, POLLIN, 0};
    // Polls in 100 ms slices so the deadline is checked even when nothing arrives; a timeout or
    // poll error just loops again.
    if (::poll(&pfd, 1, 100) <= 0) {
      continue;
    }
    std::uint8_t buffer[64];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // End of stream or a read error ends the wait with what has come so far. One read takes up to
    // 64 bytes, so the result can be longer than `count`.
    if (n <= 0) {
      break;
    }
    got.insert(got.end(), buffer, buffer + n);
  }
  return got;
}

TEST(Tq7simFirmware, WritesTheSampleTakesFaultsAndReportsTheUpdate) {
  test::TempFolder runtime;
  const fs::path sample = runtime.Path() / "sample.nfr";
  const fs::path output = runtime.Path() / "out.txt";
  SimProcess sim(runtime.Path(), {"--firmware-sample", sample.string(), "--lose-ack", "1"}, output);
  // OpenRawClient connects to the first output line, and the third line reports the sample file.
  ASSERT_TRUE(WaitForLines(output, 3));
  const std::vector<std::string> lines = Lines(output);
  EXPECT_EQ(lines[2], "sample firmware file: " + sample.string());

  std::ifstream in(sample, std::ios::binary);
  const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(file, FirmwareFile(SampleFirmwareImage()));
  // Drops the three leading bytes and the final byte that FirmwareFile adds, leaving only the
  // image to send.
  const Bytes image(file.begin() + 3, file.end() - 1);

  test::ScopedFd line = test::OpenRawClient(lines[0]);
  ASSERT_GE(line.Get(), 0);
  // The restart frame puts the device into its bootloader before any block is sent.
  ASSERT_TRUE(test::WriteAll(line.Get(), BuildSimFrame(kStartToDevice, 255, Bytes{'B'})));
  // Rounds up to whole 128-byte blocks; a 300-byte image, for example, gives 3 blocks.
  const std::size_t blocks = (image.size() + 127) / 128;
  for (std::size_t i = 0; i < blocks; ++i) {
    // Each block payload is its index byte followed by 128 image bytes. The unused tail of a short
    // last block stays 0xFF.
    Bytes payload(129, 0xFF);
    payload[0] = static_cast<std::uint8_t>(i);
    std::copy_n(image.begin() + std::ptrdiff_t(i * 128),
                std::min<std::size_t>(128, image.size() - i * 128), payload.begin() + 1);
    const Bytes frame = BuildSimFrame(kStartToDevice, 101, payload);
    ASSERT_TRUE(test::WriteAll(line.Get(), frame));
    // The option --lose-ack 1 loses the acknowledgement of block index 1.
    if (i == 1) {
      // Its acknowledgement is lost: nothing comes, and the resend is taken.
      EXPECT_TRUE(ReadBytes(line.Get(), 1, 200ms).empty());
      ASSERT_TRUE(test::WriteAll(line.Get(), frame));
    }
    // Every other block is acknowledged with a single '!' byte.
    ASSERT_EQ(ReadBytes(line.Get(), 1), Bytes{'!'}) << i;
  }
  // The closing frame makes the simulator write its update report as the fourth output line.
  ASSERT_TRUE(test::WriteAll(line.Get(), BuildSimFrame(kStartToDevice, 102, Bytes{'K'})));
  ASSERT_TRUE(WaitForLines(output, 4));
  const std::string report = Lines(output)[3];
  EXPECT_EQ(report.rfind("firmware received: ", 0), 0u) << report;
  EXPECT_NE(report.find("complete and byte for byte the sample image"), std::string::npos)
      << report;
}

TEST(Tq7simFirmware, RefusesBadFirmwareOptions) {
  for (const auto& bad : std::vector<std::vector<std::string>>{{"--lose-ack", "x"},
                                                               {"--lose-ack", "513"},
                                                               {"--lose-acks-from", "-1"},
                                                               {"--glue-ack"},
                                                               {"--firmware-sample", ""}}) {
    test::TempFolder runtime;
    SimProcess sim(runtime.Path(), bad, runtime.Path() / "out.txt");
    // Each malformed, out-of-range, unknown or empty option makes the process exit with status 2.
    EXPECT_EQ(sim.Wait(), 2) << bad[0];
  }
}

}  // namespace
}  // namespace tq7sim
