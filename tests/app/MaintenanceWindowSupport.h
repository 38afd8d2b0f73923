// Helpers of the maintenance window tests: acting inside modal windows and
// at moments of a running exchange, and the window's state at a glance.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include <functional>

#include "WindowChecks.h"
#include "WindowFixture.h"

namespace maintenance_test {

// Acts on the modal window of type T once it is shown, from inside the
// event loop that runs it. A window still open after the limit is closed,
// and the test fails, rather than hang.
template <class T>
class OnModal : public QObject {
 public:
  explicit OnModal(std::function<void(T&)> act, int limitMs = 30000) : act_(std::move(act)) {
    timer_.callOnTimeout(this, [this] {
      auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
      if (acted || modal == nullptr || !modal->isVisible())
        return;
      acted = true;
      timer_.stop();
      act_(*modal);
    });
    timer_.start(1);
    QTimer::singleShot(limitMs, this, [] {
      if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << "a modal window was still open at the limit";
        modal->close();
      }
    });
  }
  bool acted = false;

 private:
  std::function<void(T&)> act_;
  QTimer timer_;
};

inline long long Ms(tq7sim::SimTime from, tq7sim::SimTime to) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

}  // namespace maintenance_test
