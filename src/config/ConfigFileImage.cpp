/*
 * Turns configuration content into the byte image of a configuration file, and back. The image is
 * the signature, then each kLayout entry in order, then the XOR of everything before it. Texts and
 * the notify matrix are stored as a length byte followed by their bytes; numbers and flags are
 * single bytes. Build and parse walk the same kLayout and share the NumberOf, ConditionOf and
 * RawByteOf accessors, so one table change affects both directions.
 */
#include "ConfigFileImage.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "ConfigCatalogue.h"
#include "ConfigFileCheck.h"
#include "ConfigNumbers.h"
#include "ConfigPayloads.h"
#include "link/Cp1250.h"

namespace {

enum class Field {
  Password,
  Text,  // the text parameter of the given read type
  Matrix,
  Out1Time,
  Out2Time,
  LimitSms,
  LimitVoice,
  TestPeriod,
  OptionBits,
  AutoTestBit,
  Out1Condition,
  Out2Condition,
  Correction,
  Minimum,
  Maximum,
  Period,
};

struct LayoutEntry {
  Field field;
  std::uint8_t readType = 0;
};

using enum Field;

// The file's order, which is not the order of the frame types.
constexpr LayoutEntry kLayout[] = {
    {Password},      {Text, 4},    {Text, 6},    {Text, 8},    {Text, 10},    {Text, 12},
    {Text, 14},      {Text, 24},   {Text, 26},   {Text, 28},   {Text, 30},    {Text, 32},
    {Text, 36},      {Text, 34},   {Text, 38},   {Matrix},     {Out1Time},    {Out2Time},
    {LimitSms},      {LimitVoice}, {TestPeriod}, {OptionBits}, {AutoTestBit}, {Out1Condition},
    {Out2Condition}, {Text, 44},   {Text, 46},   {Text, 48},   {Text, 50},    {Text, 52},
    {Text, 54},      {Text, 56},   {Text, 58},   {Text, 60},   {Text, 16},    {Text, 18},
    {Text, 20},      {Text, 22},   {Text, 64},   {Correction}, {Minimum},     {Maximum},
    {Period},
};

// The file's own packing of five of the option boxes; the automatic-test
// box has a byte of its own.
constexpr std::array<std::pair<OptionBox, std::uint8_t>, 5> kOptionBits{{
    {kBoxOut1NC, 0x10},
    {kBoxOut2NC, 0x08},
    {kBoxOut1Mono, 0x04},
    {kBoxOut2Mono, 0x02},
    {kBoxPotw, 0x01},
}};

// Written for a condition below 0; on reading, any byte above kLastCondition, 255 included,
// becomes kNoItem.
constexpr std::uint8_t kNoItemByte = 255;
constexpr int kLastCondition = 3;
constexpr qsizetype kLongestText = 255;

// readType must be an even type from 4 to 64, as every Text entry in kLayout is, so that
// FindReadType finds a parameter.
QString& TextOf(ConfigValues& v, std::uint8_t readType) {
  return v.texts[std::size_t(FindReadType(readType)->Index())];
}

// NumberOf, ConditionOf and RawByteOf each return nullptr for fields outside their group, which
// lets the if-chains in build and parse try them in turn.
QString* NumberOf(ConfigFileContent& c, Field f) {
  OptionsValues& o = c.values.options;
  switch (f) {
    case Out1Time:
      return &o.out1Time;
    case Out2Time:
      return &o.out2Time;
    case LimitSms:
      return &o.limitSms;
    case LimitVoice:
      return &o.limitVoice;
    case TestPeriod:
      return &o.testPeriod;
    case Period:
      return &c.values.temperature.period;
    default:
      return nullptr;
  }
}

int* ConditionOf(ConfigFileContent& c, Field f) {
  if (f == Out1Condition)
    return &c.values.options.out1Condition;
  if (f == Out2Condition)
    return &c.values.options.out2Condition;
  return nullptr;
}

std::uint8_t* RawByteOf(ConfigFileContent& c, Field f) {
  TemperatureValues& t = c.values.temperature;
  switch (f) {
    case Correction:
      return &t.correction;
    case Minimum:
      return &t.minimum;
    case Maximum:
      return &t.maximum;
    default:
      return nullptr;
  }
}

void AppendText(QByteArray& out, QByteArrayView bytes) {
  // A length byte cannot count further; the fields never come near it.
  const QByteArrayView text = bytes.first(std::min(bytes.size(), kLongestText));
  // A 3-byte text is written as the byte 3 followed by its 3 bytes.
  out.append(char(text.size()));
  out.append(text);
}

// Reads the file's fields in order; a field that would run past the end of
// the data stops the walk.
class Reader {
 public:
  explicit Reader(QByteArrayView data) : data_(data) {}

  // Byte returns nothing at the end of the data; Text reads a length byte, then that many bytes,
  // and returns nothing when fewer remain.
  std::optional<std::uint8_t> Byte() {
    if (at_ >= data_.size())
      return std::nullopt;
    return std::uint8_t(data_[at_++]);
  }
  std::optional<QByteArrayView> Text() {
    const auto length = Byte();
    if (!length || *length > data_.size() - at_)
      return std::nullopt;
    const QByteArrayView text = data_.sliced(at_, *length);
    at_ += *length;
    return text;
  }

 private:
  QByteArrayView data_;
  qsizetype at_ = 0;
};

}  // namespace

QByteArray BuildConfigFileImage(const ConfigFileContent& content) {
  ConfigFileContent c = content;  // the accessors hand out pointers
  // The image starts with the signature, and the checksum at the end covers it as well.
  QByteArray out(kConfigFileSignature);
  for (const LayoutEntry& entry : kLayout) {
    if (entry.field == Password) {
      AppendText(out, Cp1250::Encode(c.password));
    } else if (entry.field == Text) {
      AppendText(out, Cp1250::Encode(TextOf(c.values, entry.readType)));
    } else if (entry.field == Matrix) {
      const auto bytes = EncodeNotifyMatrix(c.values.matrix);
      AppendText(out, QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    } else if (const QString* number = NumberOf(c, entry.field)) {
      // The options numbers and the temperature period take one byte each, through ToByte.
      out.append(char(ToByte(*number)));
    } else if (entry.field == OptionBits) {
      std::uint8_t bits = 0;
      // With BoxOut1NC and BoxPotw ticked, the byte is 0x10 | 0x01 = 0x11.
      for (const auto& [box, bit] : kOptionBits) {
        if (c.values.options.boxes[box])
          bits |= bit;
      }
      out.append(char(bits));
    } else if (entry.field == AutoTestBit) {
      out.append(char(c.values.options.boxes[kBoxAutoTest] ? 1 : 0));
    } else if (const int* condition = ConditionOf(c, entry.field)) {
      out.append(char(*condition < 0 ? kNoItemByte : std::uint8_t(*condition)));
    } else if (const std::uint8_t* raw = RawByteOf(c, entry.field)) {
      out.append(char(*raw));
    }
  }
  out.append(char(XorOf(out)));
  return out;
}

std::optional<ConfigFileContent> ParseConfigFileImage(QByteArrayView file) {
  // The signature length without the array's terminating null.
  const qsizetype signature = qsizetype(sizeof kConfigFileSignature) - 1;
  if (file.size() < signature + 1)
    return std::nullopt;
  // Only the bytes between the signature and the checksum byte are walked; neither the signature
  // nor the checksum is compared here, and bytes left after the last field are not looked at.
  Reader read(file.sliced(signature, file.size() - signature - 1));
  ConfigFileContent c;
  for (const LayoutEntry& entry : kLayout) {
    if (entry.field == Password || entry.field == Text || entry.field == Matrix) {
      const auto text = read.Text();
      // A field running past the data rejects the whole file, so no partly filled content is
      // returned.
      if (!text)
        return std::nullopt;
      if (entry.field == Password)
        c.password = TextOfPayload(*text);
      else if (entry.field == Text)
        TextOf(c.values, entry.readType) = TextOfPayload(*text);
      else
        c.values.matrix = DecodeNotifyMatrix(*text);
      continue;
    }
    const auto byte = read.Byte();
    if (!byte)
      return std::nullopt;
    // Numbers come back as their decimal text, such as 12 for the byte 12.
    if (QString* number = NumberOf(c, entry.field)) {
      *number = QString::number(*byte);
    } else if (entry.field == OptionBits) {
      for (const auto& [box, bit] : kOptionBits)
        c.values.options.boxes[box] = (*byte & bit) != 0;
    } else if (entry.field == AutoTestBit) {
      // Only the lowest bit counts; build writes 0 or 1.
      c.values.options.boxes[kBoxAutoTest] = (*byte & 1) != 0;
    } else if (int* condition = ConditionOf(c, entry.field)) {
      *condition = *byte <= kLastCondition ? int(*byte) : kNoItem;
    } else if (std::uint8_t* raw = RawByteOf(c, entry.field)) {
      *raw = *byte;
    }
  }
  // The layout stores no operator, so the index is derived from the SMS-centre text, read type 6.
  c.values.operatorIndex = OperatorOfText(TextOf(c.values, 6));
  return c;
}
