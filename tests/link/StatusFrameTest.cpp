/*
 * Checks StatusFrame::Decode, which turns a status payload into display texts and colours, and
 * StatusFrame::VersionText. Most tests start from ten zero bytes and set only the byte under test,
 * so every other field stays at its zero reading. Byte 0 holds flags, byte 2 the modem state, byte
 * 3 the signal level, and bytes 7 to 9 the temperature and its zone. Payloads shorter than ten
 * bytes decode to nothing.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "link/StatusFrame.h"
#include "support/QtPrinters.h"

namespace {

constexpr QColor kGreen(0, 255, 0);
constexpr QColor kRed(255, 0, 0);
constexpr QColor kGrey(128, 128, 128);
constexpr QColor kSky(166, 202, 240);

// Each int becomes one byte through char, so 255 is stored as the byte 0xFF.
QByteArray Status(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values)
    out.append(char(v));
  return out;
}

// Ten zero bytes, the shortest payload Decode accepts, with one byte set.
QByteArray WithByte(int index, int value) {
  QByteArray p(10, '\0');
  p[index] = char(value);
  return p;
}

TEST(StatusFrame, FlagsByte) {
  struct Case {
    int flags;
    QColor in1, in2, out1, out2;
    const char* supply;
    QColor supplyColour;
    const char* battery;
    QColor batteryColour;
  };
  // Bits 0 and 1 turn the inputs green, and bits 6 and 7 turn the outputs red. Bit 0x20 makes the
  // supply OK. 0x10 gives Naladowana even together with 0x20, 0x20 alone gives Ladowanie, and
  // neither gives Praca. 0x08 turns the battery colour red.
  const Case cases[] = {
      {0x00, kRed, kRed, kGreen, kGreen, "Brak", kRed, "Praca", kGreen},
      {0x30, kRed, kRed, kGreen, kGreen, "OK", kGreen, "Naladowana", kGreen},
      {0x20, kRed, kRed, kGreen, kGreen, "OK", kGreen, "Ladowanie", kGreen},
      {0x28, kRed, kRed, kGreen, kGreen, "OK", kGreen, "Ladowanie", kRed},
      {0x10, kRed, kRed, kGreen, kGreen, "Brak", kRed, "Naladowana", kGreen},
      {0x08, kRed, kRed, kGreen, kGreen, "Brak", kRed, "Praca", kRed},
      {0x01, kGreen, kRed, kGreen, kGreen, "Brak", kRed, "Praca", kGreen},
      {0x02, kRed, kGreen, kGreen, kGreen, "Brak", kRed, "Praca", kGreen},
      {0x40, kRed, kRed, kRed, kGreen, "Brak", kRed, "Praca", kGreen},
      {0x80, kRed, kRed, kGreen, kRed, "Brak", kRed, "Praca", kGreen},
      {0xFF, kGreen, kGreen, kRed, kRed, "OK", kGreen, "Naladowana", kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const auto v = StatusFrame::Decode(WithByte(0, c.flags));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->in1, c.in1);
    EXPECT_EQ(v->in2, c.in2);
    EXPECT_EQ(v->out1, c.out1);
    EXPECT_EQ(v->out2, c.out2);
    EXPECT_EQ(v->supplyText, c.supply);
    EXPECT_EQ(v->supplyColour, c.supplyColour);
    EXPECT_EQ(v->batteryText, c.battery);
    EXPECT_EQ(v->batteryColour, c.batteryColour);
  }
}

TEST(StatusFrame, SignalLevel) {
  // Readings 0 to 22 are shown as they are and 99 is shown as 0. Any other reading, such as 23, 98
  // or 255, is shown as 20.
  const std::pair<int, int> cases[] = {{0, 0},   {15, 15}, {20, 20}, {21, 21}, {22, 22},
                                       {23, 20}, {25, 20}, {98, 20}, {99, 0},  {255, 20}};
  for (const auto& [rssi, shown] : cases) {
    EXPECT_EQ(StatusFrame::Decode(WithByte(3, rssi))->signal, shown) << rssi;
  }
}

TEST(StatusFrame, ModemStateTexts) {
  // States 17 and 255 have no text and decode to an empty string.
  const std::pair<int, const char*> cases[] = {{0, "Modem GSM wylaczony"},
                                               {1, "Załączenie modemu GSM"},
                                               {2, "Załączenie modemu GSM"},
                                               {3, "Wykrywanie modemu GSM"},
                                               {5, "Sprawdzenie karty SIM"},
                                               {7, "Wprowadzanie PIN"},
                                               {9, "Logowanie do sieci GSM"},
                                               {11, "konfiguracja SMS"},
                                               {12, "Zapis SMSC"},
                                               {14, "Spr. logowania"},
                                               {15, "Odczyt poziomu RSSI"},
                                               {16, "Połączony z siecią GSM"},
                                               {17, ""},
                                               {255, ""}};
  for (const auto& [state, text] : cases) {
    EXPECT_EQ(StatusFrame::Decode(WithByte(2, state))->modemState, QString::fromUtf8(text))
        << state;
  }
}

TEST(StatusFrame, TemperatureAndZone) {
  const struct {
    int whole, hundredths, zone;
    const char* text;
    QColor colour;
  } cases[] = {{0, 0, 0, "0.00", kSky},
               {5, 50, 1, "5.50", kGreen},
               {23, 5, 2, "23.05", kRed},
               {255, 99, 3, "255.99", kGrey},
               {7, 9, 0xFD, "7.09", kGreen}};
  for (const auto& c : cases) {
    QByteArray p(10, '\0');
    p[7] = char(c.whole);
    p[8] = char(c.hundredths);
    p[9] = char(c.zone);
    const auto v = StatusFrame::Decode(p);
    EXPECT_EQ(v->temperature, c.text);
    EXPECT_EQ(v->temperatureColour, c.colour) << c.text;
  }
}

TEST(StatusFrame, CountersAndCharge) {
  // The events counter is byte 1, the SMS and call counters are bytes 4 and 5, and the charge is
  // byte 6.
  const auto v = StatusFrame::Decode(Status({0, 7, 16, 99, 3, 255, 87, 20, 0, 1}));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->events, "Zd: 7");
  EXPECT_EQ(v->smsUsed, "3 z");
  EXPECT_EQ(v->callsUsed, "255 z");
  EXPECT_EQ(v->batteryCharge, "87%");
}

TEST(StatusFrame, ShortFrameShowsNothingAndLongerFrameIsRead) {
  EXPECT_FALSE(StatusFrame::Decode(QByteArray(9, '\0')));
  EXPECT_FALSE(StatusFrame::Decode({}));
  EXPECT_TRUE(StatusFrame::Decode(QByteArray(11, '\0')));
}

TEST(StatusFrame, VersionText) {
  // The version is the code byte minus 38, shown as tens and units: 62 - 38 = 24 gives "2.4", and
  // 255 gives "21.7". A code below 48, or no code byte at all, gives nothing.
  const std::pair<int, const char*> cases[] = {{48, "TQ-7 v 1.0"},
                                               {57, "TQ-7 v 1.9"},
                                               {58, "TQ-7 v 2.0"},
                                               {62, "TQ-7 v 2.4"},
                                               {255, "TQ-7 v 21.7"}};
  for (const auto& [code, text] : cases) {
    EXPECT_EQ(StatusFrame::VersionText(Status({'T', code})), QString::fromUtf8(text));
  }
  EXPECT_FALSE(StatusFrame::VersionText(Status({'T', 47})));
  EXPECT_FALSE(StatusFrame::VersionText(Status({'T'})));
}

}  // namespace
