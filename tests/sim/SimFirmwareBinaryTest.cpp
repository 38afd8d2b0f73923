// tq7sim's firmware options, run as a separate process: the sample file it
// writes, the faults it takes, and the report of an update.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <thread>

#include "SimFirmwareSample.h"
#include "SimTestSupport.h"

extern char** environ;

namespace tq7sim {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// Polls a file the process writes; only a generous limit against hangs.
bool WaitForLines(const fs::path& file, std::size_t count) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (Lines(file).size() < count) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// tq7sim with its own runtime folder and its output in a file; killed at
// the end of the test if it still runs.
class Tq7sim {
 public:
  Tq7sim(const fs::path& runtime, std::vector<std::string> args) : output_(runtime / "out.txt") {
    std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + runtime.string()};
    args.insert(args.begin(), TQ7SIM_BINARY);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, Pointers(args).data(),
                    Pointers(env).data()) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Tq7sim() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const fs::path& Output() const { return output_; }
  // The exit code of a process that ends by itself.
  int Wait() {
    int status = 0;
    const pid_t pid = std::exchange(pid_, -1);
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  static std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
      pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
  }

  fs::path output_;
  pid_t pid_ = -1;
};

// Reads until `count` bytes have come or the limit passes.
Bytes ReadBytes(int fd, std::size_t count, std::chrono::milliseconds limit = 10s) {
  Bytes got;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
    pollfd pfd{fd, POLLIN, 0};
    if (::poll(&pfd, 1, 100) <= 0) {
      continue;
    }
    std::uint8_t buffer[64];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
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
  Tq7sim sim(runtime.Path(), {"--firmware-sample", sample.string(), "--lose-ack", "1"});
  ASSERT_TRUE(WaitForLines(sim.Output(), 3));
  const std::vector<std::string> lines = Lines(sim.Output());
  EXPECT_EQ(lines[2], "sample firmware file: " + sample.string());

  std::ifstream in(sample, std::ios::binary);
  const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(file, FirmwareFile(SampleFirmwareImage()));
  const Bytes image(file.begin() + 3, file.end() - 1);

  test::ScopedFd line = test::OpenRawClient(lines[0]);
  ASSERT_GE(line.Get(), 0);
  ASSERT_TRUE(test::WriteAll(line.Get(), BuildSimFrame(kStartToDevice, 255, Bytes{'B'})));
  const std::size_t blocks = (image.size() + 127) / 128;
  for (std::size_t i = 0; i < blocks; ++i) {
    Bytes payload(129, 0xFF);
    payload[0] = static_cast<std::uint8_t>(i);
    std::copy_n(image.begin() + std::ptrdiff_t(i * 128),
                std::min<std::size_t>(128, image.size() - i * 128), payload.begin() + 1);
    const Bytes frame = BuildSimFrame(kStartToDevice, 101, payload);
    ASSERT_TRUE(test::WriteAll(line.Get(), frame));
    if (i == 1) {
      // Its acknowledgement is lost: nothing comes, and the resend is taken.
      EXPECT_TRUE(ReadBytes(line.Get(), 1, 200ms).empty());
      ASSERT_TRUE(test::WriteAll(line.Get(), frame));
    }
    ASSERT_EQ(ReadBytes(line.Get(), 1), Bytes{'!'}) << i;
  }
  ASSERT_TRUE(test::WriteAll(line.Get(), BuildSimFrame(kStartToDevice, 102, Bytes{'K'})));
  ASSERT_TRUE(WaitForLines(sim.Output(), 4));
  const std::string report = Lines(sim.Output())[3];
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
    Tq7sim sim(runtime.Path(), bad);
    EXPECT_EQ(sim.Wait(), 2) << bad[0];
  }
}

}  // namespace
}  // namespace tq7sim
