// Acting at a moment of the window's work, and the window's state at a
// glance: shared by the window tests.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include <functional>

#include "app/TControlStates.h"
#include "app/TMain.h"
#include "link/TDeviceLink.h"
#include "serial/TComPort.h"

// Looks every millisecond while the window works, also inside its nested
// waits, and acts once, the first time check() holds.
class WhenSeen : public QObject {
 public:
  WhenSeen(std::function<bool()> check, std::function<void()> act)
      : check_(std::move(check)), act_(std::move(act)) {
    timer_.callOnTimeout(this, [this] {
      if (!acted && check_()) {
        acted = true;
        timer_.stop();
        act_();
      }
    });
    timer_.start(1);
  }
  bool acted = false;

 private:
  std::function<bool()> check_;
  std::function<void()> act_;
  QTimer timer_;
};

// A control of the state table by its name: in the window or its menus.
inline QObject* ControlNamed(TMain& w, const char* name) {
  QObject* found = w.centralWidget()->findChild<QObject*>(name);
  return found != nullptr ? found : w.menuBar()->findChild<QObject*>(name);
}

enum class State { A, B, C };

// The window in state A, B or C: every control of the state table, the
// indicators, the status display, the session's flags, the tick and, in
// state A, the version label. STOP is off in state C once a download has
// ended.
inline void ExpectState(TMain& w, State state, bool stopOn = true) {
  const WindowState column[] = {WindowState::A, WindowState::B, WindowState::C};
  for (const ControlStateRow& row : TControlStates::Rows()) {
    QObject* c = ControlNamed(w, row.name);
    ASSERT_NE(c, nullptr) << row.name;
    const bool on = QLatin1String(row.name) == "ButtonSTOP" && state == State::C
                        ? stopOn
                        : TControlStates::On(row, column[int(state)]);
    EXPECT_EQ(c->property("enabled").toBool(), on) << row.name << " in state "
                                                   << "ABC"[int(state)];
  }
  const auto& ui = w.ui;
  EXPECT_EQ(ui.Edit_status->text(), state == State::A ? "ROZŁĄCZONY" : "POŁĄCZONY");
  EXPECT_EQ(ui.Edit_logon->text(), state == State::C ? "ZALOGOWANY" : "WYLOGOWANY");
  EXPECT_EQ(ui.StatusBar->isVisibleTo(&w), state == State::C);
  EXPECT_EQ(w.ComPort()->Connected(), state != State::A);
  EXPECT_EQ(w.Flags().LoggedIn, state == State::C);
  EXPECT_EQ(w.Flags().PollEnabled, state == State::C);
  EXPECT_TRUE(w.Link()->TimerEnabled());
  if (state == State::A) {
    EXPECT_EQ(ui.TextWersja->text(), "TQ-7 v ...");
  }
}
