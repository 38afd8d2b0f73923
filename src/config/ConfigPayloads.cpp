/*
 * Converts configuration values to and from the byte payloads of configuration frames: the two
 * public entry points look the frame type up in the catalogue and dispatch on its payload kind to
 * the block helpers. The options, matrix and temperature encoders and decoders share fixed byte
 * layouts that must stay matched, and number fields pass through ToByte, so building a payload can
 * throw.
 */
#include "ConfigPayloads.h"

#include "ConfigCatalogue.h"
#include "ConfigNumbers.h"
#include "link/Cp1250.h"

namespace {

// Bit of each box, by OptionBox.
constexpr std::array<std::uint8_t, kOptionBoxCount> kWrittenBits{0x20, 0x10, 0x08,
                                                                 0x04, 0x02, 0x01};
// Boxes 0 and 1 come back one bit higher than they are written: the first box goes out as 0x20 and
// reads back as 0x40.
constexpr std::array<std::uint8_t, kOptionBoxCount> kReadBits{0x40, 0x20, 0x08, 0x04, 0x02, 0x01};

constexpr qsizetype kOptionsSize = 8;
constexpr qsizetype kTemperatureSize = 4;
constexpr std::uint8_t kNoItemByte = 255;
constexpr int kLastCondition = 3;

// No item (any negative index) goes out as 255, and ConditionIndex maps every byte above 3, 255
// included, back to no item.
std::uint8_t ConditionByte(int index) {
  return index < 0 ? kNoItemByte : std::uint8_t(index);
}

int ConditionIndex(std::uint8_t b) {
  return b <= kLastCondition ? int(b) : kNoItem;
}

// Eight bytes: the flags, the five number fields in this order, then the two conditions;
// DecodeOptions reads the same offsets, and ToByte throws for a field that is not a number.
QByteArray OptionsPayload(const OptionsValues& o) {
  QByteArray out;
  out.append(char(EncodeOptionsFlags(o.boxes)));
  for (const QString* number :
       {&o.limitSms, &o.limitVoice, &o.out1Time, &o.out2Time, &o.testPeriod}) {
    out.append(char(ToByte(*number)));
  }
  out.append(char(ConditionByte(o.out1Condition)));
  out.append(char(ConditionByte(o.out2Condition)));
  return out;
}

void DecodeOptions(QByteArrayView p, OptionsValues& o) {
  const auto byte = [p](int i) { return std::uint8_t(p[i]); };
  o.boxes = DecodeOptionsFlags(byte(0));
  o.limitSms = QString::number(byte(1));
  o.limitVoice = QString::number(byte(2));
  o.out1Time = QString::number(byte(3));
  o.out2Time = QString::number(byte(4));
  o.testPeriod = QString::number(byte(5));
  o.out1Condition = ConditionIndex(byte(6));
  o.out2Condition = ConditionIndex(byte(7));
}

// Four bytes: the three raw temperature bytes, then the period cut to its low 8 bits.
QByteArray TemperaturePayload(const TemperatureValues& t) {
  QByteArray out;
  out.append(char(t.minimum));
  out.append(char(t.maximum));
  out.append(char(t.correction));
  out.append(char(ToByte(t.period)));
  return out;
}

}  // namespace

std::uint8_t EncodeOptionsFlags(const OptionBoxes& boxes) {
  std::uint8_t flags = 0;
  for (int i = 0; i < kOptionBoxCount; ++i) {
    if (boxes[std::size_t(i)])
      flags |= kWrittenBits[std::size_t(i)];
  }
  return flags;
}

OptionBoxes DecodeOptionsFlags(std::uint8_t flags) {
  OptionBoxes boxes{};
  for (int i = 0; i < kOptionBoxCount; ++i)
    boxes[std::size_t(i)] = (flags & kReadBits[std::size_t(i)]) != 0;
  return boxes;
}

std::array<std::uint8_t, kMatrixBytes> EncodeNotifyMatrix(const NotifyMatrix& matrix) {
  std::array<std::uint8_t, kMatrixBytes> bytes{};
  for (int i = 0; i < kMatrixBytes; ++i) {
    // Byte i holds row i/2 and tab i%2, so each row's SMS byte comes before its Voice byte.
    const auto& row = matrix[std::size_t(i / kMatrixTabs)][std::size_t(i % kMatrixTabs)];
    std::uint8_t b = 0;
    for (bool checked : row)
      b = std::uint8_t((b << 1) | (checked ? 1 : 0));
    bytes[std::size_t(i)] = b;
  }
  return bytes;
}

NotifyMatrix DecodeNotifyMatrix(QByteArrayView bytes) {
  NotifyMatrix matrix{};
  for (int i = 0; i < kMatrixBytes && i < bytes.size(); ++i) {
    const auto b = std::uint8_t(bytes[i]);
    auto& row = matrix[std::size_t(i / kMatrixTabs)][std::size_t(i % kMatrixTabs)];
    for (int column = 0; column < kMatrixColumns; ++column)
      row[std::size_t(column)] = (b & (0x80 >> column)) != 0;
  }
  return matrix;
}

QByteArray BuildConfigPayload(std::uint8_t writeType, const ConfigValues& values) {
  const ConfigParameter* p = FindWriteType(writeType);
  // An unknown write type gives an empty payload rather than throwing.
  if (p == nullptr)
    return {};
  switch (p->kind) {
    case PayloadKind::Text:
    // The SMS centre sends only its text; the operator choice is not part of the payload.
    case PayloadKind::SmsCentre:
      return Cp1250::Encode(values.texts[std::size_t(p->Index())]);
    case PayloadKind::Options:
      return OptionsPayload(values.options);
    case PayloadKind::Matrix: {
      const auto bytes = EncodeNotifyMatrix(values.matrix);
      return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    case PayloadKind::Temperature:
      return TemperaturePayload(values.temperature);
  }
  return {};
}

bool DecodeConfigPayload(std::uint8_t readType, QByteArrayView payload, ConfigValues& values) {
  const ConfigParameter* p = FindReadType(readType);
  if (p == nullptr)
    return false;
  switch (p->kind) {
    case PayloadKind::Text:
      values.texts[std::size_t(p->Index())] = TextOfPayload(payload);
      return true;
    case PayloadKind::SmsCentre:
      // The same bytes also set the operator list, so a number that matches no operator selects
      // the other item.
      values.texts[std::size_t(p->Index())] = TextOfPayload(payload);
      values.operatorIndex = OperatorOfPayload(payload);
      return true;
    case PayloadKind::Options:
      // Length checks come before any change, so a short block leaves the values untouched; text
      // payloads have no minimum length.
      if (payload.size() < kOptionsSize)
        return false;
      DecodeOptions(payload, values.options);
      return true;
    case PayloadKind::Matrix:
      if (payload.size() < kMatrixBytes)
        return false;
      values.matrix = DecodeNotifyMatrix(payload);
      return true;
    case PayloadKind::Temperature:
      if (payload.size() < kTemperatureSize)
        return false;
      values.temperature.minimum = std::uint8_t(payload[0]);
      values.temperature.maximum = std::uint8_t(payload[1]);
      values.temperature.correction = std::uint8_t(payload[2]);
      values.temperature.period = QString::number(std::uint8_t(payload[3]));
      return true;
  }
  return false;
}

int OperatorOfPayload(QByteArrayView payload) {
  for (int i = 0; i < kOtherOperator; ++i) {
    const std::string_view number = kOperators[std::size_t(i)].number;
    // The payload must be the number plus exactly one trailing zero byte, so a second zero or a
    // missing terminator matches nothing.
    if (payload.size() == qsizetype(number.size()) + 1 && payload.back() == '\0' &&
        payload.first(payload.size() - 1) ==
            QByteArrayView(number.data(), qsizetype(number.size())))
      return i;
  }
  return kOtherOperator;
}

int OperatorOfText(const QString& text) {
  for (int i = 0; i < kOtherOperator; ++i) {
    if (text == QLatin1StringView(kOperators[std::size_t(i)].number))
      return i;
  }
  return kOtherOperator;
}

QString TextOfPayload(QByteArrayView payload) {
  // Without a zero byte, the whole payload is decoded.
  const qsizetype zero = payload.indexOf('\0');
  return Cp1250::Decode(zero < 0 ? payload : payload.first(zero));
}
