/*
 * Shared helpers for the configuration window tests: they convert between Polish text and the
 * device's Windows-1250 bytes, supply a configuration unlike the factory's, and reach the
 * controller's controls by name. ConfigWindow extends WindowOnSimulator; Store and Stored read and
 * write the simulated device's values by read type through sim.WithDevice. Tests usually store
 * DistinctConfig before connecting, then compare each Field's text with Shown of the matching
 * value. TypeKeys and SendFocus deliver synthetic key and focus events straight to a widget, and
 * RestColourOf turns a catalogue colour into the QColor a control should show.
 */
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <map>
#include <string_view>

#include "WindowChecks.h"
#include "WindowFixture.h"
#include "app/TConfigController.h"
#include "app/TConfigControls.h"
#include "app/TConfigEditing.h"
#include "config/ConfigCatalogue.h"
#include "link/Cp1250.h"

// Text as the device keeps it, in Windows-1250.
inline tq7sim::Bytes Text(const char16_t* text) {
  // Encode gives Windows-1250 bytes, which ToSimBytes turns into the simulator's byte type.
  return ToSimBytes(Cp1250::Encode(QString::fromUtf16(text)));
}

// A configuration unlike the factory's in every parameter.
inline std::map<std::uint8_t, tq7sim::Bytes> DistinctConfig() {
  // Keys are read types; the values mix text parameters with the packed byte parameters 40, 42 and
  // 62.
  std::map<std::uint8_t, tq7sim::Bytes> v{
      {4, Text(u"2468")},
      {6, Text(u"+48602951111")},
      {24, Text(u"Wejście 1 wyłączone")},
      {26, Text(u"Wejście 2 wyłączone")},
      {28, Text(u"Wejście 1 załączone")},
      {30, Text(u"Wejście 2 załączone")},
      {32, Text(u"ZAŁ")},
      {34, Text(u"WYŁ")},
      {36, Text(u"ON")},
      {38, Text(u"OFF")},
      {40, tq7sim::Bytes{0x6D, 12, 3, 10, 20, 48, 2, 3}},
      {42, tq7sim::Bytes{0x80, 0x41, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xFF, 0x81}},
      {44, Text(u"Zrobione")},
      {46, Text(u"Żyję")},
      {48, Text(u"Brak sieci")},
      {50, Text(u"Sieć wróciła")},
      {52, Text(u"Brak zasilania")},
      {54, Text(u"Zasilanie jest")},
      {56, Text(u"Za ciepło")},
      {58, Text(u"Temperatura w normie")},
      {60, Text(u"Za zimno")},
      {62, tq7sim::Bytes{120, 140, 131, 30}},
      {64, Text(u"STAN")},
  };
  // Types 8 to 22 get eight phone numbers differing only in the last digit, type/2-4: type 8 ends
  // in '0' and type 22 in '7'.
  for (std::uint8_t type = 8; type <= 22; type += 2) {
    v[type] = Text(u"+4860000000");
    v[type].push_back(std::uint8_t('0' + type / 2 - 4));
  }
  return v;
}

// Device bytes as the window shows them.
inline QString Shown(const tq7sim::Bytes& bytes) {
  // The view borrows the vector's bytes only for the length of the call.
  return Cp1250::Decode(
      QByteArrayView(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

// The window on the simulator, with the configuration's controls at hand.
class ConfigWindow : public WindowOnSimulator {
 protected:
  TConfigController& Config() const {
    // The controller is found by object name and dereferenced without a check, so it must exist
    // under that name.
    return *window->findChild<TConfigController*>(QStringLiteral("ConfigController"));
  }
  QWidget* Control(std::string_view name) const { return Config().Controls().Control(name); }
  QLineEdit* Field(std::string_view name) const { return Config().Controls().Field(name); }
  QCheckBox* Box(std::string_view name) const { return Config().Controls().Box(name); }
  QComboBox* Combo(std::string_view name) const { return Config().Controls().Combo(name); }

  // Values are read and written under the read type, inside WithDevice.
  tq7sim::Bytes Stored(std::uint8_t readType) {
    return sim.WithDevice([&](tq7sim::SimDevice& d) { return d.Config().Value(readType); });
  }
  void Store(std::uint8_t readType, const tq7sim::Bytes& value) {
    sim.WithDevice([&](tq7sim::SimDevice& d) { d.Config().SetValue(readType, value); });
  }
  void StoreDistinctConfig() {
    for (const auto& [type, value] : DistinctConfig())
      Store(type, value);
  }
};

// Types the text key by key, as a keyboard with every letter would.
inline void TypeKeys(QWidget* control, const QString& text) {
  for (QChar c : text) {
    // Key code 0 with the character as text lets any letter be typed, Polish ones included,
    // without a key of its own; a line edit inserts the text.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(control, &release);
  }
}

// The focus moving out of or into a control, as Tab or a click does it.
inline void SendFocus(QWidget* control, QEvent::Type type,
                      Qt::FocusReason reason = Qt::TabFocusReason) {
  // The event goes only to this control; which widget the application treats as focused does not
  // change.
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
  // Reached only for a value outside the enum; the default QColor is invalid and equals no real
  // colour.
  return {};
}
