/*
 * Runs one thread per open device that sleeps in epoll_wait on the device and on an eventfd used
 * as a stop signal. When the device reports input and at least one byte is queued, the thread
 * offers a delivery through the shared RxHandover and stays blocked in Offer until the owner
 * acknowledges it or a stop is requested. A hang-up, a failed wait or a failed byte count is
 * reported once as a line-lost reason and ends the loop. Every exit from Run ends with MarkEnded,
 * which the owner's StopThread waits for before it joins.
 */
#include "TComThread.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "ErrorText.h"

namespace {

// Errors surface as std::system_error, which the owner's StartThread turns into an open error.
void AddToEpoll(int epoll, int fd, std::uint32_t events) {
  epoll_event event{};
  event.events = events;
  event.data.fd = fd;
  if (epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event) != 0) {
    throw std::system_error(errno, std::generic_category(), "epoll_ctl");
  }
}

}  // namespace

// device_ is borrowed, not owned: the owner closes that descriptor in ReleaseDevice, which
// ClosePort calls only after StopThread has joined this thread.
TComThread::TComThread(int deviceFd, RxHandover& handover)
    : device_(deviceFd),
      handover_(handover),
      stop_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      epoll_(epoll_create1(EPOLL_CLOEXEC)) {
  if (!stop_.Valid()) {
    throw std::system_error(errno, std::generic_category(), "eventfd");
  }
  if (!epoll_.Valid()) {
    throw std::system_error(errno, std::generic_category(), "epoll_create1");
  }
  AddToEpoll(epoll_.Get(), stop_.Get(), EPOLLIN);
  // Edge-triggered: unread bytes must not wake the thread again and again;
  // only bytes that arrive later (or a hang-up) do.
  AddToEpoll(epoll_.Get(), device_, EPOLLIN | EPOLLET);
}

TComThread::~TComThread() {
  RequestStop();
  Join();
}

void TComThread::Start() {
  thread_ = std::thread([this] { Run(); });
}

void TComThread::RequestStop() {
  // Marking the hand-over first releases a thread blocked in Offer; the eventfd write then wakes a
  // thread blocked in epoll_wait.
  handover_.RequestStop();
  const std::uint64_t one = 1;
  // A full counter already wakes the thread, so a failed write changes nothing.
  [[maybe_unused]] ssize_t written = ::write(stop_.Get(), &one, sizeof one);
}

void TComThread::Join() {
  if (thread_.joinable()) {
    thread_.join();
  }
}

void TComThread::LineLost(const char* what, int error) {
  handover_.ReportLineLost(std::string(what) + " (" + EnglishErrorText(error) + ")");
}

bool TComThread::DeviceHungUp() const {
  pollfd p{device_, 0, 0};
  return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void TComThread::Run() {
  for (;;) {
    std::array<epoll_event, 2> events{};
    const int n = epoll_wait(epoll_.Get(), events.data(), static_cast<int>(events.size()), -1);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      LineLost("Device wait failed", errno);
      break;
    }
    bool stop = false;
    std::uint32_t device = 0;
    for (int i = 0; i < n; ++i) {
      if (events[static_cast<size_t>(i)].data.fd == stop_.Get()) {
        stop = true;
      } else {
        device |= events[static_cast<size_t>(i)].events;
      }
    }
    // A stop wins even when bytes arrived in the same wait.
    if (stop) {
      break;
    }
    if ((device & (EPOLLHUP | EPOLLERR)) != 0) {
      // Further I/O on a hung-up terminal fails with EIO.
      LineLost("Device disconnected", EIO);
      break;
    }
    if ((device & EPOLLIN) == 0) {
      continue;
    }
    int count = 0;
    if (::ioctl(device_, FIONREAD, &count) != 0) {
      LineLost("Device disconnected", errno);
      break;
    }
    // Zero can mean the owner's handler already read the bytes that raised this edge.
    if (count <= 0) {
      continue;
    }
    const RxHandover::Outcome outcome = handover_.Offer();
    if (outcome == RxHandover::Outcome::Stopped) {
      break;
    }
    if (outcome == RxHandover::Outcome::Failed) {
      // A failed delivery ends the monitoring quietly, unless the failure
      // came from the device going away.
      if (DeviceHungUp()) {
        LineLost("Device disconnected", EIO);
      }
      break;
    }
  }
  handover_.MarkEnded();
}
