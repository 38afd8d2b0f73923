#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "ConfigValues.h"

// The 31 configuration parameters: read with an even frame type, written
// with the next odd one.

enum class PayloadKind {
  Text,         // the field's text, byte for byte
  SmsCentre,    // a text that also picks the operator
  Options,      // 8 bytes
  Matrix,       // 10 bytes
  Temperature,  // 4 bytes
};

enum class RestColour { Yellow, Orange, Green, Blue, Window };

// A control and the colour it shows while it agrees with the device.
struct RestControl {
  std::string_view name;
  RestColour colour;
};

struct ConfigParameter {
  std::uint8_t readType;
  std::string_view name;
  PayloadKind kind;
  RestControl field;  // the text field of a text parameter
  std::string_view defaultText;
  std::uint16_t writeWait;             // ticks of 100 ms per send when written
  std::span<const RestControl> block;  // the controls of a block parameter

  std::uint8_t WriteType() const { return std::uint8_t(readType + 1); }
  int Index() const { return (readType - 4) / 2; }
};

inline constexpr std::uint8_t kFirstReadType = 4;
inline constexpr std::uint8_t kLastReadType = 64;
inline constexpr std::uint8_t kFirstWriteType = 5;
inline constexpr std::uint8_t kLastWriteType = 65;
inline constexpr char kReadRequest = 'T';

std::span<const ConfigParameter> ConfigCatalogue();
// The parameter read or written with this frame type, or nullptr.
const ConfigParameter* FindReadType(std::uint8_t type);
const ConfigParameter* FindWriteType(std::uint8_t type);
// The controls that take their rest colour once the parameter agrees with
// the device.
std::span<const RestControl> RestControls(const ConfigParameter& parameter);

// Controls of the blocks, by name.
inline constexpr std::array<std::string_view, 6> kOptionBoxNames{
    "BoxPotw", "BoxAutoTest", "BoxOut1NC", "BoxOut2NC", "BoxOut1Mono", "BoxOut2Mono"};
inline constexpr std::string_view kLimitSmsName = "Edit_LimitSMS";
inline constexpr std::string_view kLimitVoiceName = "Edit_LimitVoice";
inline constexpr std::string_view kOut1TimeName = "Out1Czas";
inline constexpr std::string_view kOut2TimeName = "Out2Czas";
inline constexpr std::string_view kTestPeriodName = "IleTest";
inline constexpr std::string_view kOut1ConditionName = "ComboOut1";
inline constexpr std::string_view kOut2ConditionName = "ComboOut2";
inline constexpr std::string_view kMinimumName = "Edit_T1Min";
inline constexpr std::string_view kMaximumName = "Edit_T1Max";
inline constexpr std::string_view kCorrectionName = "Edit_T1Korekta";
inline constexpr std::string_view kPeriodName = "TempZapisz";
inline constexpr std::string_view kOperatorListName = "Combo_operator";
inline constexpr std::string_view kSmsCentreName = "Edit_operator";

// "Box" + row + "T" (tab "SMS") or "S" (tab "Voice") + column 1..8.
QString MatrixBoxName(int row, int tab, int column);

// The operator list: the first four carry their SMS-centre number.
struct Operator {
  std::u16string_view item;
  std::string_view number;
};
inline constexpr std::array<Operator, 5> kOperators{{{u"ORANGE", "+48501200777"},
                                                     {u"T-MOBILE", "+48602951111"},
                                                     {u"PLUS", "+48601000310"},
                                                     {u"PLAY", "+29642802713"},
                                                     {u"inny", ""}}};
inline constexpr int kOtherOperator = 4;
