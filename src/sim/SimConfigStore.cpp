/*
 * Holds the simulated recorder's configuration parameters, built from a factory table and kept in
 * the same order as that table, so one index serves both. Handle answers configuration frames: an
 * even type reads a value, and the next odd type writes it. Writes go through SetValue, which
 * trims texts to their limit and lays blocks over the stored bytes. Dump and SimCp1250ToUtf8
 * render the stored values for display, with texts turned from Windows-1250 into UTF-8.
 */
#include "SimConfigStore.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace tq7sim {
namespace {

// A text is replaced whole on a write, while a block keeps its length and is patched in place.
enum class Kind { kText, kBlock };

struct Parameter {
  std::uint8_t readType;
  std::string_view name;
  Kind kind;
  std::size_t size;  // the longest text kept, or the block's length
  Bytes factory;
};

Bytes Text(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// Even read types whose replies or writes get special treatment in Handle.
constexpr std::uint8_t kSmsCentreType = 6;
constexpr std::uint8_t kOptionsType = 40;

// The recorder keeps the option flags as it reports them, where the
// confirmation and automatic-test bits stand one higher than they are sent.
std::uint8_t FlagsAsKept(std::uint8_t written) {
  // Bits 0x30 move up to 0x60, the low nibble stays, and written bits 0x40 and 0x80 are dropped;
  // for example, 0x35 is kept as 0x65.
  return std::uint8_t(((written & 0x30) << 1) | (written & 0x0F));
}

// What a recorder holds as it leaves the factory.
const std::vector<Parameter>& Parameters() {
  using enum Kind;
  // The table is built once, and its order fixes each value's index in values_. Each type must sit
  // at 4 + 2 × its index for IndexOf to find it. Each block's factory value must be its full size,
  // since SetValue copies into it without resizing.
  static const std::vector<Parameter> table{
      {4, "SimPin", kText, 4, Text("6913")},
      {6, "SmsCentre", kText, 13, Text("+48501200777")},
      {8, "Phone1", kText, 13, {}},
      {10, "Phone2", kText, 13, {}},
      {12, "Phone3", kText, 13, {}},
      {14, "Phone4", kText, 13, {}},
      {16, "Phone5", kText, 13, {}},
      {18, "Phone6", kText, 13, {}},
      {20, "Phone7", kText, 13, {}},
      {22, "Phone8", kText, 13, {}},
      {24, "In1OffText", kText, 30, {}},
      {26, "In2OffText", kText, 30, {}},
      {28, "In1OnText", kText, 30, {}},
      {30, "In2OnText", kText, 30, {}},
      {32, "Out1OnText", kText, 4, {}},
      {34, "Out1OffText", kText, 4, {}},
      {36, "Out2OnText", kText, 4, {}},
      {38, "Out2OffText", kText, 4, {}},
      // Flags, SMS and call limits, output times, test period, output conditions.
      {40, "OptionsBlock", kBlock, 8, {0, 0, 0, 5, 5, 24, 0, 0}},
      {42, "NotifyMatrix", kBlock, 10, Bytes(10, 0)},
      {44, "ConfirmText", kText, 15, Text("OK")},
      {46, "AutoTestText", kText, 15, {}},
      {48, "AcOnText", kText, 30, {}},
      {50, "AcOffText", kText, 30, {}},
      {52, "DcOnText", kText, 30, {}},
      {54, "DcOffText", kText, 30, {}},
      {56, "TempHighText", kText, 30, {}},
      {58, "TempNormalText", kText, 30, {}},
      {60, "TempLowText", kText, 30, {}},
      // Minimum +2, maximum +8, no correction, a record every 60.
      {62, "TemperatureBlock", kBlock, 4, {130, 136, 0, 60}},
      {64, "StatusQueryText", kText, 4, Text("?")},
  };
  return table;
}

std::size_t IndexOf(std::uint8_t type) {
  // A read type and its write type share one slot: types 4 and 5 map to 0, and types 64 and 65 map
  // to 30. Types below kFirstType would wrap around, so callers check Handles first.
  return std::size_t(type - SimConfigStore::kFirstType) / 2;
}

// Windows-1250 from 0x80 on; 0 marks the five unused codes.
constexpr std::array<std::uint16_t, 128> kHighHalf{
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

void AppendUtf8(std::string& out, std::uint16_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    // A two-byte sequence holds 11 bits; for example, 0x00E9 becomes 0xC3 0xA9.
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

std::string Hex(std::span<const std::uint8_t> bytes) {
  std::string out;
  // This holds two hex digits plus the terminating zero.
  char digits[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", b);
    if (!out.empty())
      out += ' ';
    out += digits;
  }
  return out;
}

}  // namespace

std::string SimCp1250ToUtf8(std::span<const std::uint8_t> text) {
  std::string out;
  for (std::uint8_t b : text) {
    const std::uint16_t c = b < 0x80 ? b : kHighHalf[b - 0x80];
    // An unused code maps to 0 and is escaped along with controls. A backslash is escaped too, so
    // a literal backslash in the text cannot be mistaken for an escape.
    if (c < 0x20 || c == 0x7F || c == 0 || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
      out += escaped;
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

SimConfigStore::SimConfigStore() {
  for (const Parameter& p : Parameters())
    values_.push_back(p.factory);
}

Bytes SimConfigStore::Handle(std::uint8_t type, std::span<const std::uint8_t> payload) {
  if (!Handles(type))
    return {};
  // Clearing the low bit turns a write type into its read type; for example, 5 becomes 4.
  const auto readType = std::uint8_t(type & 0xFE);
  if (type == readType) {
    Bytes value = Value(readType);
    // The device keeps the SMS centre as a zero-terminated string.
    if (readType == kSmsCentreType)
      value.push_back(0);
    return value;
  }
  // Payloads longer than the parameter's size are cut off at that size.
  SetValue(readType, payload);
  // The flags are stored as written and then rewritten in kept form. An empty write leaves the
  // flags unchanged.
  if (readType == kOptionsType && !payload.empty())
    values_[IndexOf(readType)][0] = FlagsAsKept(payload[0]);
  return {};
}

const Bytes& SimConfigStore::Value(std::uint8_t readType) const {
  return values_.at(IndexOf(readType));
}

void SimConfigStore::SetValue(std::uint8_t readType, std::span<const std::uint8_t> value) {
  const Parameter& p = Parameters().at(IndexOf(readType));
  Bytes& stored = values_[IndexOf(readType)];
  // For example, a 20-byte write to the SMS centre, whose limit is 13, keeps only the first 13
  // bytes.
  const std::size_t n = std::min(value.size(), p.size);
  if (p.kind == Kind::kText) {
    // A text takes the new length, so an empty payload clears it.
    stored.assign(value.begin(), value.begin() + std::ptrdiff_t(n));
    return;
  }
  // A short block changes only the bytes it carries.
  std::copy_n(value.begin(), n, stored.begin());
}

std::string SimConfigStore::Dump() const {
  std::string out;
  char head[32];
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const Parameter& p = Parameters()[i];
    // The header takes 22 characters plus the terminating zero, which fits in head.
    std::snprintf(head, sizeof head, "%3u %-17s ", unsigned(p.readType),
                  std::string(p.name).c_str());
    out += head;
    if (p.kind == Kind::kText)
      out += "\"" + SimCp1250ToUtf8(values_[i]) + "\"";
    else
      out += Hex(values_[i]);
    out += '\n';
  }
  return out;
}

}  // namespace tq7sim
