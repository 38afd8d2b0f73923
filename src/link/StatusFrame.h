#pragma once

#include <QByteArrayView>
#include <QColor>
#include <QString>

#include <optional>

// What the status frame (ten bytes) and the login reply's version byte show.
namespace StatusFrame {

inline constexpr int Size = 10;

struct View {
  QColor in1, in2, out1, out2;  // panels In1, In2, Out1, Out2
  QString supplyText;           // Uzs
  QColor supplyColour;
  QString batteryText;  // Ubat
  QColor batteryColour;
  QString events;         // LabelZd
  QString modemState;     // the status bar's panel
  int signal = 0;         // BarRSSI, 0..20; above the scale shows full
  QString smsUsed;        // LabelSMS
  QString callsUsed;      // LabelVoice
  QString batteryCharge;  // Batile
  QString temperature;    // Temp1
  QColor temperatureColour;

  bool operator==(const View&) const = default;
};

// Nothing for a frame shorter than ten bytes; extra bytes are ignored.
std::optional<View> Decode(QByteArrayView payload);

// "TQ-7 v 2.0" from byte 1 of the login reply; nothing when that byte is
// below "0" or missing.
std::optional<QString> VersionText(QByteArrayView loginReply);

QString ModemStateText(int state);

}  // namespace StatusFrame
