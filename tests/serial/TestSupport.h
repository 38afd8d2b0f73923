#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <optional>

#include "EComPort.h"

using namespace std::chrono_literals;

// Runs the event loop until done() holds or the limit passes; blocks between
// events instead of polling. Returns done().
template <class Done>
bool PumpUntil(Done done, std::chrono::milliseconds limit = 5s) {
  QDeadlineTimer deadline(limit);
  QTimer wake;  // ends the wait for events at the deadline
  wake.setSingleShot(true);
  wake.start(limit);
  while (!done()) {
    if (deadline.hasExpired()) {
      return done();
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// Runs the event loop for the given time.
inline void PumpFor(std::chrono::milliseconds time) {
  QEventLoop loop;
  QTimer::singleShot(time, &loop, &QEventLoop::quit);
  loop.exec();
}

// The port failure raised by f, if any.
template <class F>
std::optional<EComPort> FailureOf(F f) {
  try {
    f();
  } catch (const EComPort& e) {
    return e;
  }
  return std::nullopt;
}
