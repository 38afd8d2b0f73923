/*
 * Lets an offering thread block until its delivery is handled on the other side, all under one
 * mutex and condition variable. Offer numbers each delivery and waits for Acknowledge of that
 * number or for a stop. The handling side takes the delivery with TakePending after
 * WaitPendingOrEnded, and MarkEnded releases that wait. Begin clears the flags before a new run.
 */
#include "RxHandover.h"

#include <utility>

RxHandover::RxHandover(std::function<void()> wake) : wake_(std::move(wake)) {}

RxHandover::Outcome RxHandover::Offer() {
  std::unique_lock lock(mutex_);
  if (stop_) {
    return Outcome::Stopped;
  }
  const std::uint64_t delivery = ++offered_;
  pending_ = true;
  changed_.notify_all();
  // wake_ runs unlocked so that whatever it triggers can lock the mutex to take and acknowledge
  // the delivery.
  lock.unlock();
  wake_();
  lock.lock();
  changed_.wait(lock, [&] { return acknowledged_ >= delivery || stop_; });
  if (acknowledged_ >= delivery) {
    return lastOk_ ? Outcome::Delivered : Outcome::Failed;
  }
  return Outcome::Stopped;
}

void RxHandover::ReportLineLost(std::string reason) {
  {
    std::lock_guard lock(mutex_);
    lineLost_ = std::move(reason);
  }
  wake_();
}

void RxHandover::MarkEnded() {
  std::lock_guard lock(mutex_);
  ended_ = true;
  changed_.notify_all();
}

void RxHandover::Begin() {
  std::lock_guard lock(mutex_);
  stop_ = false;
  ended_ = false;
  pending_ = false;
  lineLost_.reset();
}

void RxHandover::RequestStop() {
  std::lock_guard lock(mutex_);
  stop_ = true;
  changed_.notify_all();
}

bool RxHandover::WaitPendingOrEnded() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return pending_ || ended_; });
  return pending_;
}

std::optional<std::uint64_t> RxHandover::TakePending() {
  std::lock_guard lock(mutex_);
  if (!pending_) {
    return std::nullopt;
  }
  pending_ = false;
  return offered_;
}

void RxHandover::Acknowledge(std::uint64_t delivery, bool ok) {
  std::lock_guard lock(mutex_);
  // An older or repeated number changes nothing, so the counter never goes back.
  if (delivery > acknowledged_) {
    acknowledged_ = delivery;
    lastOk_ = ok;
  }
  changed_.notify_all();
}

std::optional<std::string> RxHandover::TakeLineLost() {
  std::lock_guard lock(mutex_);
  return std::exchange(lineLost_, std::nullopt);
}

void RxHandover::DropLineLost() {
  std::lock_guard lock(mutex_);
  lineLost_.reset();
}
