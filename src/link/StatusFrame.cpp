/*
 * Turns the ten-byte status payload into display values. Byte 0's flag bits give the colours of
 * the inputs, outputs, supply and battery. Bytes 1 to 6 give the counters, the modem state index
 * and the signal level. Bytes 7 and 8 give the temperature's whole and two-digit fractional parts.
 * The low two bits of byte 9 pick the temperature colour. A separate function derives the version
 * text from the login reply's second byte.
 */
#include "StatusFrame.h"

#include <array>
#include <cstdint>

namespace StatusFrame {
namespace {

constexpr QColor Green{0, 255, 0};
constexpr QColor Red{255, 0, 0};

const std::array<const char*, 17> kModemStates = {
    "Modem GSM wylaczony",     // 0
    "Załączenie modemu GSM",   // 1
    "Załączenie modemu GSM",   // 2
    "Wykrywanie modemu GSM",   // 3
    "Sprawdzenie karty SIM",   // 4
    "Sprawdzenie karty SIM",   // 5
    "Wprowadzanie PIN",        // 6
    "Wprowadzanie PIN",        // 7
    "Logowanie do sieci GSM",  // 8
    "Logowanie do sieci GSM",  // 9
    "konfiguracja SMS",        // 10
    "konfiguracja SMS",        // 11
    "Zapis SMSC",              // 12
    "Spr. logowania",          // 13
    "Spr. logowania",          // 14
    "Odczyt poziomu RSSI",     // 15
    "Połączony z siecią GSM",  // 16
};

constexpr std::array<QColor, 4> kZoneColours = {
    QColor(166, 202, 240),  // below MIN
    QColor(0, 255, 0),      // normal
    QColor(255, 0, 0),      // above MAX
    QColor(128, 128, 128),  // no reading
};

// Flag bits of byte 0.
constexpr std::uint8_t In1Bit = 0x01;
constexpr std::uint8_t In2Bit = 0x02;
constexpr std::uint8_t BatteryFaultBit = 0x08;
constexpr std::uint8_t ChargedBit = 0x10;
constexpr std::uint8_t SupplyBit = 0x20;
constexpr std::uint8_t Out1Bit = 0x40;
constexpr std::uint8_t Out2Bit = 0x80;

constexpr int RssiUnknown = 99;
constexpr int RssiCap = 22;
constexpr int RssiShownWhenOver = 20;

QColor Either(bool set, const QColor& whenSet, const QColor& whenClear) {
  return set ? whenSet : whenClear;
}

}  // namespace

QString ModemStateText(int state) {
  if (state < 0 || state >= int(kModemStates.size()))
    return {};
  return QString::fromUtf8(kModemStates[state]);
}

std::optional<View> Decode(QByteArrayView payload) {
  if (payload.size() < Size)
    return std::nullopt;
  const auto byte = [&](int i) { return static_cast<std::uint8_t>(payload[i]); };
  const std::uint8_t flags = byte(0);
  View v;
  // An input shows green when its bit is set, and an output shows the reverse, red when set.
  v.in1 = Either(flags & In1Bit, Green, Red);
  v.in2 = Either(flags & In2Bit, Green, Red);
  v.out1 = Either(flags & Out1Bit, Red, Green);
  v.out2 = Either(flags & Out2Bit, Red, Green);
  const bool supply = flags & SupplyBit;
  v.supplyText = supply ? QStringLiteral("OK") : QStringLiteral("Brak");
  v.supplyColour = Either(supply, Green, Red);
  // The charged bit takes precedence over supply: flags 0x30 give Naladowana, 0x20 give Ladowanie,
  // and 0x00 give Praca.
  v.batteryText = (flags & ChargedBit) ? QStringLiteral("Naladowana")
                  : supply             ? QStringLiteral("Ladowanie")
                                       : QStringLiteral("Praca");
  v.batteryColour = Either(flags & BatteryFaultBit, Red, Green);
  v.events = QStringLiteral("Zd: %1").arg(byte(1));
  v.modemState = ModemStateText(byte(2));
  int rssi = byte(3);
  // A value of 99 becomes 0. Any value above 22 shows as 20, so 25 becomes 20, while 21 and 22
  // pass through unchanged.
  if (rssi == RssiUnknown)
    rssi = 0;
  if (rssi > RssiCap)
    rssi = RssiShownWhenOver;
  v.signal = rssi;
  v.smsUsed = QStringLiteral("%1 z").arg(byte(4));
  v.callsUsed = QStringLiteral("%1 z").arg(byte(5));
  v.batteryCharge = QStringLiteral("%1%").arg(byte(6));
  // The second part is zero-padded to two digits, so bytes 23 and 5 give "23.05".
  v.temperature = QStringLiteral("%1.%2").arg(byte(7)).arg(byte(8), 2, 10, QLatin1Char('0'));
  // Masking to two bits keeps any value of byte 9 inside the four-entry table.
  v.temperatureColour = kZoneColours[byte(9) & 0x03];
  return v;
}

std::optional<QString> VersionText(QByteArrayView loginReply) {
  if (loginReply.size() < 2)
    return std::nullopt;
  const int v = static_cast<std::uint8_t>(loginReply[1]);
  if (v < '0')
    return std::nullopt;
  const int b = v - '0';
  // b is the byte's distance from '0', split into tens and units. Byte '0' gives b = 0 and "TQ-7 v
  // 1.0", and byte 58 gives b = 10 and "TQ-7 v 2.0".
  return QStringLiteral("TQ-7 v %1.%2").arg(b / 10 + 1).arg(b % 10);
}

}  // namespace StatusFrame
