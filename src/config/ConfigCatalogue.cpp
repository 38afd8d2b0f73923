/*
 * Defines the table of the 31 configuration parameters, one for each even read type from 4 to 64,
 * together with the controls each one colours once it agrees with the device. Text parameters name
 * a single field, while the options, matrix and temperature blocks name a list of controls.
 * FindReadType maps a frame type straight to a table index, and FindWriteType maps an odd type
 * back to the read type below it, so the table's order is what makes the lookups work.
 */
#include "ConfigCatalogue.h"

#include <string>
#include <vector>

namespace {

using enum PayloadKind;
using enum RestColour;

// Row names used by MatrixBoxName; row must be 0 to 4.
constexpr std::array<std::string_view, 5> kMatrixRowNames{"IN1", "IN2", "T1", "T2", "T3"};

constexpr RestControl kOptionsControls[] = {
    {"BoxPotw", Window},       {"BoxAutoTest", Window},     {"BoxOut1NC", Window},
    {"BoxOut2NC", Window},     {"BoxOut1Mono", Window},     {"BoxOut2Mono", Window},
    {"Edit_LimitSMS", Yellow}, {"Edit_LimitVoice", Yellow}, {"Out1Czas", Window},
    {"Out2Czas", Window},      {"IleTest", Window},         {"ComboOut1", Window},
    {"ComboOut2", Window},
};

constexpr RestControl kTemperatureControls[] = {{"Edit_T1Max", Window},
                                                {"Edit_T1Min", Window},
                                                {"Edit_T1Korekta", Window},
                                                {"TempZapisz", Window}};

// The 80 matrix boxes, named once.
std::span<const RestControl> MatrixControls() {
  // The strings live in their own static vector because each RestControl below holds only a
  // string_view into them; the vector is never changed afterwards, so those views stay valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    // The order is row, then tab, then column: the first names are BoxIN1T1 to BoxIN1T8, then
    // BoxIN1S1 to BoxIN1S8.
    for (int row = 0; row < kMatrixRows; ++row) {
      for (int tab = 0; tab < kMatrixTabs; ++tab) {
        for (int column = 0; column < kMatrixColumns; ++column)
          all.push_back(MatrixBoxName(row, tab, column).toStdString());
      }
    }
    return all;
  }();
  static const std::vector<RestControl> controls = [] {
    std::vector<RestControl> all;
    for (const std::string& name : names)
      all.push_back({name, Window});
    return all;
  }();
  return controls;
}

// Send waits in ticks of 100 ms: 10 is one second and 60 is six seconds.
constexpr std::uint16_t kShortWait = 10;
constexpr std::uint16_t kLongWait = 60;  // the 30-character texts

using P = ConfigParameter;

// Entries must stay in ascending read type with no gaps, since FindReadType and Index() both
// compute the position as (type - 4) / 2.
std::array<ConfigParameter, kParameterCount> BuildCatalogue() {
  return {{
      P{4, "SimPin", Text, {"Edit_pin", Yellow}, "6913", kShortWait, {}},
      P{6, "SmsCentre", SmsCentre, {"Edit_operator", Yellow}, "+48501200777", kShortWait, {}},
      P{8, "Phone1", Text, {"Edit_Tel1", Yellow}, "", kShortWait, {}},
      P{10, "Phone2", Text, {"Edit_Tel2", Yellow}, "", kShortWait, {}},
      P{12, "Phone3", Text, {"Edit_Tel3", Yellow}, "", kShortWait, {}},
      P{14, "Phone4", Text, {"Edit_Tel4", Yellow}, "", kShortWait, {}},
      P{16, "Phone5", Text, {"Edit_Tel5", Yellow}, "", kShortWait, {}},
      P{18, "Phone6", Text, {"Edit_Tel6", Yellow}, "", kShortWait, {}},
      P{20, "Phone7", Text, {"Edit_Tel7", Yellow}, "", kShortWait, {}},
      P{22, "Phone8", Text, {"Edit_Tel8", Yellow}, "", kShortWait, {}},
      P{24, "In1OffText", Text, {"Edit_IN1N", Green}, "", kLongWait, {}},
      P{26, "In2OffText", Text, {"Edit_IN2N", Green}, "", kLongWait, {}},
      P{28, "In1OnText", Text, {"Edit_IN1A", Orange}, "", kLongWait, {}},
      P{30, "In2OnText", Text, {"Edit_IN2A", Orange}, "", kLongWait, {}},
      P{32, "Out1OnText", Text, {"Edit_Out1zal", Orange}, "", kShortWait, {}},
      P{34, "Out1OffText", Text, {"Edit_Out1wyl", Green}, "", kShortWait, {}},
      P{36, "Out2OnText", Text, {"Edit_Out2zal", Orange}, "", kShortWait, {}},
      P{38, "Out2OffText", Text, {"Edit_Out2wyl", Green}, "", kShortWait, {}},
      P{40, "OptionsBlock", Options, {}, "", kShortWait, kOptionsControls},
      P{42, "NotifyMatrix", Matrix, {}, "", kShortWait, MatrixControls()},
      P{44, "ConfirmText", Text, {"EditPotw", Window}, "OK", kShortWait, {}},
      P{46, "AutoTestText", Text, {"EditAutotest", Window}, "", kShortWait, {}},
      P{48, "AcOnText", Text, {"Edit_ACa", Orange}, "", kLongWait, {}},
      P{50, "AcOffText", Text, {"Edit_ACn", Green}, "", kLongWait, {}},
      P{52, "DcOnText", Text, {"Edit_DCa", Orange}, "", kLongWait, {}},
      P{54, "DcOffText", Text, {"Edit_DCn", Green}, "", kLongWait, {}},
      P{56, "TempHighText", Text, {"Edit_T1a", Orange}, "", kLongWait, {}},
      P{58, "TempNormalText", Text, {"Edit_T1ok", Green}, "", kLongWait, {}},
      P{60, "TempLowText", Text, {"Edit_T1n", Blue}, "", kLongWait, {}},
      P{62, "TemperatureBlock", Temperature, {}, "", kShortWait, kTemperatureControls},
      P{64, "StatusQueryText", Text, {"JakiStan", Yellow}, "?", kShortWait, {}},
  }};
}

}  // namespace

QString MatrixBoxName(int row, int tab, int column) {
  return QStringLiteral("Box%1%2%3")
      .arg(QLatin1StringView(kMatrixRowNames[std::size_t(row)]))
      .arg(tab == 0 ? QLatin1Char('T') : QLatin1Char('S'))
      .arg(column + 1);
}

std::span<const ConfigParameter> ConfigCatalogue() {
  static const auto catalogue = BuildCatalogue();
  return catalogue;
}

// Only even types from 4 to 64 pass; 8 gives index 2, Phone1, while 7 or 66 give nullptr.
const ConfigParameter* FindReadType(std::uint8_t type) {
  if (type < kFirstReadType || type > kLastReadType || type % 2 != 0)
    return nullptr;
  return &ConfigCatalogue()[std::size_t((type - kFirstReadType) / 2)];
}

// An odd type names the parameter read with the type just below it: 9 finds Phone1 through
// FindReadType(8).
const ConfigParameter* FindWriteType(std::uint8_t type) {
  if (type < kFirstWriteType || type > kLastWriteType || type % 2 != 1)
    return nullptr;
  return FindReadType(std::uint8_t(type - 1));
}

// Text parameters leave block empty and yield their one field; block parameters yield their block
// and ignore field.
std::span<const RestControl> RestControls(const ConfigParameter& parameter) {
  if (!parameter.block.empty())
    return parameter.block;
  return {&parameter.field, 1};
}
