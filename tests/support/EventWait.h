#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

// Blocks in the event loop until done() holds or the limit passes; returns
// done(). A slow timer wakes the loop now and then, because some conditions
// change without a Qt event (the simulator runs on a thread of its own).
inline bool WaitUntil(const std::function<bool()>& done, int limitMs = 5000) {
  constexpr int kLookAgainMs = 5;
  QDeadlineTimer deadline(limitMs);
  QTimer wake;
  wake.start(kLookAgainMs);
  while (!done()) {
    if (deadline.hasExpired())
      return done();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}
