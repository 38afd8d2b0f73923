#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

// Hand-over of receive notifications from the monitoring thread to the
// owner's thread. The monitoring thread offers one delivery at a time and
// blocks until the owner has run it, or until a stop is requested, so that an
// owner who waits for the thread to end can never deadlock with it.
class RxHandover {
 public:
  enum class Outcome { Delivered, Failed, Stopped };

  // wake is called on the monitoring thread whenever the owner has work here;
  // it must only post a call to the owner's thread.
  explicit RxHandover(std::function<void()> wake);

  // Monitoring thread.
  Outcome Offer();
  void ReportLineLost(std::string reason);
  void MarkEnded();

  // Owner's thread.
  void Begin();  // before a monitoring thread starts
  void RequestStop();
  // Blocks until a delivery waits to be run (true) or the thread has ended.
  bool WaitPendingOrEnded();
  std::optional<std::uint64_t> TakePending();
  void Acknowledge(std::uint64_t delivery, bool ok);
  std::optional<std::string> TakeLineLost();
  void DropLineLost();

 private:
  std::function<void()> wake_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stop_ = false;
  bool ended_ = true;
  bool pending_ = false;
  // Deliveries are numbered across reopenings, so that a late acknowledgement
  // of an earlier thread's delivery never answers a newer one.
  std::uint64_t offered_ = 0;
  std::uint64_t acknowledged_ = 0;
  bool lastOk_ = true;
  std::optional<std::string> lineLost_;
};
