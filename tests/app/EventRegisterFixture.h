#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "WindowChecks.h"
#include "app/TControlStates.h"
#include "app/TEventRegister.h"
#include "app/TMain.h"
#include "events/EventLine.h"
#include "events/EventRecord.h"
#include "link/TDeviceLink.h"
#include "link/TimeSource.h"
#include "serial/TComPort.h"
#include "sim/SimPtyServer.h"
#include "support/EventWait.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompts.h"

// Lets the window run for a while, blocking in its event loop.
inline void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The real window on the offscreen platform, its real port on a pty, and
// the simulated recorder with an event register on the other end, at ten
// times real pace. The simulator's traffic can be watched as it happens.
class RegisterOnSimulator : public testing::Test {
 protected:
  static constexpr int kSpeedUp = 10;
  static constexpr int kRecordBytes = 8;
  static constexpr int kHeaderLines = 5;

  using TraceHook = std::function<void(tq7sim::SimTraceDirection, std::span<const std::uint8_t>)>;

  void SetUp() override {
    ports = {{QString::fromStdString(sim.SlavePath()), QStringLiteral("tq7sim")}};
    window = std::make_unique<TMain>(prompts, time, [this] { return ports; });
    window->show();
    events = window->findChild<TEventRegister*>(QStringLiteral("EventRegister"));
    ASSERT_NE(events, nullptr);
  }
  void TearDown() override {
    if (!window->Flags().Closing)
      window->close();
    OnSimTrace({});
  }

  // Runs on the simulator's thread for every frame it receives and every
  // write it sends, outside its lock.
  void OnSimTrace(TraceHook hook) {
    std::lock_guard lock(hookMutex_);
    hook_ = std::move(hook);
  }

  std::uint64_t Received(std::uint8_t type) {
    return sim.WithDevice([&](tq7sim::SimDevice& d) { return d.ReceivedCount(type); });
  }
  template <class F>
  void Faults(F f) {
    sim.WithDevice([&](tq7sim::SimDevice& d) { f(d.Faults()); });
  }
  void SetRecords(std::vector<tq7sim::SimEventRecord> records) {
    sim.WithDevice([&](tq7sim::SimDevice& d) { d.Events().SetRecords(std::move(records)); });
  }
  std::vector<tq7sim::SimEventRecord> Records() {
    return sim.WithDevice([](tq7sim::SimDevice& d) { return d.Events().Records(); });
  }

  void LogIn() {
    window->ui.Button_polacz->click();
    ASSERT_EQ(window->ui.Edit_logon->text(), "ZALOGOWANY") << prompts.shown.join('|').toStdString();
  }
  bool Ended() const {
    return window->ui.trm->toPlainText().endsWith(QStringLiteral(" Koniec historii"));
  }
  // POBIERZ, then the whole history.
  void Download() {
    window->ui.ButtonPobierz->click();
    ASSERT_TRUE(WaitUntil([this] { return Ended(); }, 60000));
  }
  // Records the window has taken since the gauge was last reset, while the
  // gauge is below its maximum.
  int RecordsLanded() const { return events->Gauge().Progress() / kRecordBytes; }

  // Lets the records still on the line after a stop arrive.
  void SettleStream() {
    for (int last = -1; last != RecordsLanded();) {
      last = RecordsLanded();
      RunFor(200);
    }
  }

  QStringList PaneLines() const { return window->ui.trm->toPlainText().split(QLatin1Char('\n')); }
  QColor LineColour(int line) const {
    const QTextBlock block = window->ui.trm->document()->findBlockByNumber(line);
    return block.begin().fragment().charFormat().foreground().color();
  }
  static std::vector<EventLine> LinesOf(const std::vector<tq7sim::SimEventRecord>& records) {
    std::vector<EventLine> lines;
    for (const auto& bytes : records) {
      if (auto line = EventText::Line(EventRecord{bytes}))
        lines.push_back(*line);
    }
    return lines;
  }

  // The controls that logging in and the download switch, as the state's
  // column has them, except STOP, which is given, and "POŁĄCZ".
  void ExpectControls(WindowState column, bool stop) const {
    for (const ControlStateRow& row : TControlStates::Rows()) {
      if (row.by != SwitchedBy::Login || QLatin1String(row.name) == "Button_polacz")
        continue;
      const bool expected =
          QLatin1String(row.name) == "ButtonSTOP" ? stop : TControlStates::On(row, column);
      EXPECT_EQ(ControlNamed(*window, row.name)->property("enabled").toBool(), expected)
          << row.name;
    }
  }

 private:
  void Trace(tq7sim::SimTraceDirection direction, std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(hookMutex_);
    if (hook_)
      hook_(direction, bytes);
  }
  std::mutex hookMutex_;
  TraceHook hook_;

 protected:
  tq7sim::SimPtyServer sim{{}, [this](auto direction, auto bytes) { Trace(direction, bytes); }};
  QList<PortDiscovery::PortInfo> ports;
  ScriptedPrompts prompts;
  TimeSource time{kSpeedUp};
  std::unique_ptr<TMain> window;
  TEventRegister* events = nullptr;
};
