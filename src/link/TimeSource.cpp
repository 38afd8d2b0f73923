/*
 * Scales every pause down by a speed-up of at least 1. Sleep blocks the thread, while RunEvents
 * runs a local event loop until a timer quits it.
 */
#include "TimeSource.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

TimeSource::TimeSource(int speedUp) : speedUp_(std::max(1, speedUp)) {}

int TimeSource::Scaled(int ms) const {
  // A positive pause never drops to 0: 100 ms at speed-up 200 gives 0, which is raised to 1.
  return ms <= 0 ? 0 : std::max(1, ms / speedUp_);
}

void TimeSource::Sleep(int ms) const {
  std::this_thread::sleep_for(std::chrono::milliseconds(Scaled(ms)));
}

void TimeSource::RunEvents(int ms) const {
  QEventLoop loop;
  // A coarse timer may end a pause up to 5 % early.
  QTimer::singleShot(Scaled(ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}
