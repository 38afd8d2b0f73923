// Helpers shared by the simulator tests: descriptors, raw pty clients and
// temporary folders.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SimFrame.h"

namespace tq7sim::test {

// The login frame with the default password, as a client sends it.
inline const Bytes kLogin = {82, 1, 4, '6', '9', '1', '3', 42};

// Each character becomes one byte unchanged; "1111" gives four bytes of value 49.
inline Bytes ToBytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// Appends the parts in order; an empty list gives empty Bytes.
inline Bytes Concat(const std::vector<Bytes>& parts) {
  Bytes all;
  for (const Bytes& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// Owns one descriptor, -1 meaning none, and closes it on destruction or Reset; declaring the move
// constructor leaves it without a copy.
class ScopedFd {
 public:
  explicit ScopedFd(int fd = -1) : fd_(fd) {}
  ScopedFd(ScopedFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  // Closes whatever this object held before taking over the other's descriptor; the other is left
  // at -1, so its destructor closes nothing.
  ScopedFd& operator=(ScopedFd&& other) noexcept {
    Reset(std::exchange(other.fd_, -1));
    return *this;
  }
  ~ScopedFd() { Reset(); }
  void Reset(int fd = -1) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = fd;
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Opens a pty slave (or a link to one) the way a serial client does.
inline ScopedFd OpenRawClient(const std::string& path) {
  // O_NOCTTY keeps the pty from becoming the test's controlling terminal, and O_CLOEXEC keeps the
  // descriptor out of spawned simulator processes.
  ScopedFd fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() >= 0) {
    // Raw mode lets frame bytes pass with no echo, line editing or translation of special
    // characters.
    termios tio{};
    ::tcgetattr(fd.Get(), &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(fd.Get(), TCSANOW, &tio);
  }
  return fd;
}

inline bool WriteAll(int fd, const Bytes& bytes) {
  // A single write; a short write counts as failure and is not retried.
  return ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

// Reads device frames until `count` have arrived or the (generous) timeout ends.
inline std::vector<SimFrame> ReadReplies(
    int fd, std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  SimFrameDecoder decoder(kStartFromDevice);
  std::vector<SimFrame> frames;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Ends early on timeout, poll failure, readiness without POLLIN (such as a hang-up) or end of
  // data, so callers check how many frames came back.
  while (frames.size() < count) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd pfd{fd, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&pfd, 1, static_cast<int>(left.count())) <= 0 ||
        !(pfd.revents & POLLIN)) {
      break;
    }
    std::uint8_t buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) {
      break;
    }
    // The decoder keeps partial frames between reads, so a frame split across reads still comes
    // out whole, and one read may yield several frames.
    for (SimFrame& frame : decoder.Feed(std::span(buffer, static_cast<std::size_t>(n)))) {
      frames.push_back(std::move(frame));
    }
  }
  return frames;
}

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp fills in the X's in place, so pattern names the created folder on success; on
    // failure the path stays empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "tq7simtest-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~TempFolder() {
    std::error_code ignored;
    // Errors are ignored so the destructor never throws, and an empty path removes nothing.
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tq7sim::test
