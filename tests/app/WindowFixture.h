#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

#include "app/TMain.h"
#include "app/ui/Colours.h"
#include "link/TDeviceLink.h"
#include "link/TimeSource.h"
#include "serial/TComPort.h"
#include "sim/SimPtyServer.h"
#include "support/EventWait.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompts.h"

inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  return WaitUntil(done, timeoutMs);
}

// The frames of one type that the simulated device received, in order.
inline std::vector<tq7sim::SimReceivedFrame> FramesOf(tq7sim::SimPtyServer& sim,
                                                      std::uint8_t type) {
  return sim.WithDevice([type](tq7sim::SimDevice& d) {
    std::vector<tq7sim::SimReceivedFrame> frames;
    for (const auto& frame : d.ReceivedLog()) {
      if (frame.type == type)
        frames.push_back(frame);
    }
    return frames;
  });
}

inline tq7sim::Bytes ToSimBytes(const QByteArray& bytes) {
  return tq7sim::Bytes(bytes.begin(), bytes.end());
}

// The real window on the offscreen platform, its real port on a pty, and the
// simulated recorder on the other end. Ten times real pace.
class WindowOnSimulator : public testing::Test {
 protected:
  static constexpr int kSpeedUp = 10;

  void SetUp() override {
    ports = {{QString::fromStdString(sim.SlavePath()), QStringLiteral("tq7sim")}};
    window = std::make_unique<TMain>(prompts, time, [this] { return ports; });
    window->show();
  }
  void TearDown() override {
    if (!window->Flags().Closing)
      window->close();
  }

  std::uint64_t Received(std::uint8_t type) {
    return sim.WithDevice([&](tq7sim::SimDevice& d) { return d.ReceivedCount(type); });
  }
  template <class F>
  void Faults(F f) {
    sim.WithDevice([&](tq7sim::SimDevice& d) { f(d.Faults()); });
  }
  void Connect() { window->ui.Button_polacz->click(); }
  void ConnectAndLogIn() {
    Connect();
    ASSERT_EQ(window->ui.Edit_logon->text(), "ZALOGOWANY") << prompts.shown.join('|').toStdString();
  }

  tq7sim::SimPtyServer sim;
  QList<PortDiscovery::PortInfo> ports;  // what the port list finds
  ScriptedPrompts prompts;
  TimeSource time{kSpeedUp};
  std::unique_ptr<TMain> window;
};
