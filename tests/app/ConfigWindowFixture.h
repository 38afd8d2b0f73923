#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <string_view>

#include "WindowChecks.h"
#include "WindowFixture.h"
#include "app/TConfigController.h"
#include "app/TConfigControls.h"
#include "app/TConfigEditing.h"
#include "config/ConfigCatalogue.h"

// The window on the simulator, with the configuration's controls at hand.
class ConfigWindow : public WindowOnSimulator {
 protected:
  TConfigController& Config() const {
    return *window->findChild<TConfigController*>(QStringLiteral("ConfigController"));
  }
  QWidget* Control(std::string_view name) const { return Config().Controls().Control(name); }
  QLineEdit* Field(std::string_view name) const { return Config().Controls().Field(name); }
  QCheckBox* Box(std::string_view name) const { return Config().Controls().Box(name); }
  QComboBox* Combo(std::string_view name) const { return Config().Controls().Combo(name); }

  tq7sim::Bytes Stored(std::uint8_t readType) {
    return sim.WithDevice([&](tq7sim::SimDevice& d) { return d.Config().Value(readType); });
  }
  void Store(std::uint8_t readType, const tq7sim::Bytes& value) {
    sim.WithDevice([&](tq7sim::SimDevice& d) { d.Config().SetValue(readType, value); });
  }
  // The frames of this type the device received, in order.
  std::vector<tq7sim::SimReceivedFrame> ReceivedFrames(std::uint8_t type) {
    return sim.WithDevice([&](tq7sim::SimDevice& d) {
      std::vector<tq7sim::SimReceivedFrame> frames;
      for (const auto& f : d.ReceivedLog()) {
        if (f.type == type)
          frames.push_back(f);
      }
      return frames;
    });
  }
};

// Types the text key by key, as a keyboard with every letter would.
inline void TypeKeys(QWidget* control, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(control, &release);
  }
}

// The focus moving out of or into a control, as Tab or a click does it.
inline void SendFocus(QWidget* control, QEvent::Type type,
                      Qt::FocusReason reason = Qt::TabFocusReason) {
  QFocusEvent event(type, reason);
  QApplication::sendEvent(control, &event);
}

inline QColor RestColourOf(RestColour colour) {
  switch (colour) {
    case RestColour::Yellow:
      return kLightYellow;
    case RestColour::Orange:
      return kLightOrange;
    case RestColour::Green:
      return kLightGreen;
    case RestColour::Blue:
      return kSkyBlue;
    case RestColour::Window:
      return WindowColour();
  }
  return {};
}

inline tq7sim::Bytes ToSimBytes(const QByteArray& bytes) {
  return tq7sim::Bytes(bytes.begin(), bytes.end());
}
