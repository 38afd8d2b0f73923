#include "SimPtyServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace tq7sim {
namespace {

[[noreturn]] void ThrowErrno(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

void CloseFd(int& fd) {
  if (fd >= 0) {
    ::close(fd);
    fd = -1;
  }
}

void AddFlags(int fd, int statusFlags) {
  if (::fcntl(fd, F_SETFD, FD_CLOEXEC) < 0) {
    ThrowErrno("fcntl(F_SETFD)");
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | statusFlags) < 0) {
    ThrowErrno("fcntl(F_SETFL)");
  }
}

// The recorder's line: 115200 baud, 8 data bits, no parity, no echo or line
// editing of any kind.
void MakeRaw(int fd) {
  termios tio{};
  if (::tcgetattr(fd, &tio) < 0) {
    ThrowErrno("tcgetattr");
  }
  ::cfmakeraw(&tio);
  ::cfsetispeed(&tio, B115200);
  ::cfsetospeed(&tio, B115200);
  if (::tcsetattr(fd, TCSANOW, &tio) < 0) {
    ThrowErrno("tcsetattr");
  }
}

constexpr std::size_t kReadChunk = 4096;
// poll() takes an int; an hour is far enough to look again.
constexpr std::chrono::milliseconds kLongestSleep{3600 * 1000};
// A stream keeps no more than this unread on the line, so that a stop
// request cuts it within a few dozen records. While a stream runs or the
// pty is full the server looks again this often.
constexpr std::size_t kStreamUnreadBytes = 1024;
constexpr int kLineLookMs = 1;
// Writes the pty has not taken yet are kept up to this much; past it
// nobody is reading.
constexpr std::size_t kMostUnsentBytes = 64 * 1024;

}  // namespace

SimPtyServer::SimPtyServer(SimDeviceOptions options, SimTraceFn trace)
    : trace_(std::move(trace)), device_(std::move(options), SimClock::now()) {
  try {
    masterFd_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (masterFd_ < 0) {
      ThrowErrno("posix_openpt");
    }
    if (::grantpt(masterFd_) < 0 || ::unlockpt(masterFd_) < 0) {
      ThrowErrno("grantpt/unlockpt");
    }
    const char* name = ::ptsname(masterFd_);
    if (name == nullptr) {
      ThrowErrno("ptsname");
    }
    slavePath_ = name;
    // Writes never block the server: with nobody reading, bytes are lost as
    // they would be on a real line.
    AddFlags(masterFd_, O_NONBLOCK);

    slaveFd_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveFd_ < 0) {
      ThrowErrno("open pty slave");
    }
    MakeRaw(slaveFd_);

    int pipeFds[2];
    if (::pipe(pipeFds) < 0) {
      ThrowErrno("pipe");
    }
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    AddFlags(wakeRead_, O_NONBLOCK);
    AddFlags(wakeWrite_, O_NONBLOCK);

    running_ = true;
    thread_ = std::thread([this] { Run(); });
  } catch (...) {
    CloseFd(masterFd_);
    CloseFd(slaveFd_);
    CloseFd(wakeRead_);
    CloseFd(wakeWrite_);
    throw;
  }
}

SimPtyServer::~SimPtyServer() {
  Stop();
}

void SimPtyServer::Stop() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopRequested_ = true;
    }
    Wake();
    thread_.join();
  }
  {
    std::lock_guard lock(mutex_);
    CloseMasterNow();
  }
  CloseFd(slaveFd_);
  CloseFd(wakeRead_);
  CloseFd(wakeWrite_);
}

void SimPtyServer::CloseMaster() {
  std::unique_lock lock(mutex_);
  if (!running_) {
    CloseMasterNow();
    return;
  }
  closeMasterRequested_ = true;
  lock.unlock();
  Wake();
  lock.lock();
  masterClosed_.wait(lock, [this] { return masterFd_ < 0 || !running_; });
  CloseMasterNow();
}

void SimPtyServer::CloseMasterNow() {
  CloseFd(masterFd_);
  closeMasterRequested_ = false;
  masterClosed_.notify_all();
}

void SimPtyServer::Wake() {
  const std::uint8_t byte = 1;
  // A full pipe already holds a wake-up; nothing else can go wrong worth reporting.
  [[maybe_unused]] const ssize_t written = ::write(wakeWrite_, &byte, 1);
}

int SimPtyServer::PollTimeoutMs(SimTime now) {
  const std::optional<SimTime> due = device_.NextDue();
  if ((device_.StreamPending() || !unsent_.empty()) && masterFd_ >= 0 && (!due || *due > now)) {
    return kLineLookMs;
  }
  if (!due) {
    return -1;
  }
  if (*due <= now) {
    return 0;
  }
  // Rounded up, so poll() never wakes before the write is due.
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - now);
  return static_cast<int>(std::min(wait, kLongestSleep).count());
}

void SimPtyServer::Run() {
  bool watchMaster = true;
  for (;;) {
    pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {-1, POLLIN, 0}};
    int timeout = -1;
    {
      std::lock_guard lock(mutex_);
      if (stopRequested_) {
        break;
      }
      if (closeMasterRequested_) {
        CloseMasterNow();
      }
      fds[1].fd = watchMaster ? masterFd_ : -1;
      timeout = PollTimeoutMs(SimClock::now());
    }
    if (::poll(fds, 2, timeout) < 0) {
      if (errno == EINTR) {
        continue;
      }
      break;
    }
    if (fds[0].revents & POLLIN) {
      std::uint8_t drain[64];
      while (::read(wakeRead_, drain, sizeof drain) > 0) {
      }
    }
    if (fds[1].revents & POLLIN) {
      ReadMaster(watchMaster);
    } else if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      // Never expected while the slave is held open; stop watching rather
      // than spin on it.
      watchMaster = false;
    }
    WriteDue();
  }
  std::lock_guard lock(mutex_);
  running_ = false;
  masterClosed_.notify_all();
}

void SimPtyServer::ReadMaster(bool& watchMaster) {
  std::uint8_t buffer[kReadChunk];
  const ssize_t count = ::read(masterFd_, buffer, sizeof buffer);
  if (count <= 0) {
    if (count == 0 || (errno != EAGAIN && errno != EINTR)) {
      watchMaster = false;
    }
    return;
  }
  std::vector<Bytes> received;
  {
    std::lock_guard lock(mutex_);
    const std::uint64_t before = device_.ReceivedTotal();
    device_.Receive(std::span(buffer, static_cast<std::size_t>(count)), SimClock::now());
    if (trace_) {
      const auto& log = device_.ReceivedLog();
      const auto fresh = std::min<std::uint64_t>(device_.ReceivedTotal() - before, log.size());
      for (auto it = log.end() - static_cast<std::ptrdiff_t>(fresh); it != log.end(); ++it) {
        received.push_back(it->raw);
      }
    }
  }
  for (const Bytes& raw : received) {
    trace_(SimTraceDirection::kReceived, raw);
  }
}

void SimPtyServer::WriteDue() {
  std::vector<SimWrite> due;
  int fd = -1;
  {
    std::lock_guard lock(mutex_);
    if (device_.StreamPending() && masterFd_ >= 0) {
      device_.FeedStream(SimClock::now(), LineRoom());
    }
    due = device_.TakeDue(SimClock::now());
    fd = masterFd_;
  }
  for (SimWrite& write : due) {
    if (trace_) {
      trace_(SimTraceDirection::kSent, write.bytes);
    }
    unsentBytes_ += write.bytes.size();
    unsent_.push_back(std::move(write.bytes));
  }
  Flush(fd);
}

void SimPtyServer::Flush(int fd) {
  while (fd >= 0 && !unsent_.empty()) {
    Bytes& front = unsent_.front();
    const ssize_t written = ::write(fd, front.data(), front.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      break;
    }
    unsentBytes_ -= static_cast<std::size_t>(written);
    if (static_cast<std::size_t>(written) < front.size()) {
      front.erase(front.begin(), front.begin() + written);
      break;
    }
    unsent_.pop_front();
  }
  // Nobody reads: the bytes are lost, as on a real line.
  if (fd < 0 || unsentBytes_ > kMostUnsentBytes) {
    unsent_.clear();
    unsentBytes_ = 0;
  }
}

std::size_t SimPtyServer::LineRoom() const {
  // What the client has not read yet waits in the slave's input queue or,
  // when the pty is full, here.
  int unread = 0;
  if (::ioctl(slaveFd_, FIONREAD, &unread) < 0) {
    return 0;
  }
  const std::size_t onTheLine = static_cast<std::size_t>(unread) + unsentBytes_;
  return onTheLine < kStreamUnreadBytes ? kStreamUnreadBytes - onTheLine : 0;
}

}  // namespace tq7sim
