#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The configuration as plain values: what the window's controls hold, with
// the numbers still as the texts the user typed.

inline constexpr int kParameterCount = 31;
inline constexpr int kMatrixRows = 5;
inline constexpr int kMatrixTabs = 2;
inline constexpr int kMatrixColumns = 8;
inline constexpr int kMatrixBytes = kMatrixRows * kMatrixTabs;

// The six boxes of the options block, in the order the write layout packs them.
enum OptionBox { kBoxPotw, kBoxAutoTest, kBoxOut1NC, kBoxOut2NC, kBoxOut1Mono, kBoxOut2Mono };
inline constexpr int kOptionBoxCount = 6;
using OptionBoxes = std::array<bool, kOptionBoxCount>;

// [row][tab][column]: rows IN1, IN2, T1, T2, T3; tab 0 "SMS", 1 "Voice";
// column 0 is phone 1.
using NotifyMatrix =
    std::array<std::array<std::array<bool, kMatrixColumns>, kMatrixTabs>, kMatrixRows>;

// No item chosen in a combo box; sent and stored as 255.
inline constexpr int kNoItem = -1;

struct OptionsValues {
  OptionBoxes boxes{};
  QString limitSms = QStringLiteral("0");
  QString limitVoice = QStringLiteral("0");
  QString out1Time = QStringLiteral("5");
  QString out2Time = QStringLiteral("5");
  QString testPeriod = QStringLiteral("24");
  int out1Condition = kNoItem;
  int out2Condition = kNoItem;
};

// The three raw bytes held beside the window, and the record period as text.
struct TemperatureValues {
  std::uint8_t minimum = 130;
  std::uint8_t maximum = 136;
  std::uint8_t correction = 0;
  QString period = QStringLiteral("60");
};

struct ConfigValues {
  // Texts of the text parameters, by catalogue index; unused for the blocks.
  std::array<QString, kParameterCount> texts;
  int operatorIndex = 0;  // the operator list, which follows the SMS centre
  OptionsValues options;
  NotifyMatrix matrix{};
  TemperatureValues temperature;
};
