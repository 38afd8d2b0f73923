/*
 * Checks the catalogue of 31 parameters and the byte payloads exchanged with the device. Each
 * parameter has an even read type and a write type one higher. BuildConfigPayload turns the held
 * values into the payload for a write type. DecodeConfigPayload puts a read payload into the
 * values and returns false when the block is too short or the type is not a read type. The option
 * flags use different bit layouts for writing and reading. The notify matrix packs into 10 bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "config/ConfigCatalogue.h"
#include "config/ConfigNumbers.h"
#include "config/ConfigPayloads.h"
#include "link/EConvertError.h"
#include "support/FrameBytes.h"
#include "support/QtPrinters.h"

namespace {

QString& Text(ConfigValues& v, int readType) {
  return v.texts[std::size_t(FindReadType(std::uint8_t(readType))->Index())];
}

// Read types run 4, 6, … 64. Writes to the listed types wait 60, the rest 10. Every parameter
// names the controls it fills.
TEST(ConfigCatalogue, ThirtyOneParametersWithTheirTypesAndWaits) {
  const auto catalogue = ConfigCatalogue();
  ASSERT_EQ(catalogue.size(), 31u);
  const std::set<int> longWaits{25, 27, 29, 31, 49, 51, 53, 55, 57, 59, 61};
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const ConfigParameter& p = catalogue[i];
    EXPECT_EQ(p.readType, 4 + 2 * i);
    EXPECT_EQ(p.WriteType(), p.readType + 1);
    EXPECT_EQ(FindReadType(p.readType), &p);
    EXPECT_EQ(FindWriteType(p.WriteType()), &p);
    EXPECT_EQ(p.writeWait, longWaits.contains(p.WriteType()) ? 60 : 10) << p.name;
    EXPECT_FALSE(RestControls(p).empty()) << p.name;
  }
  // Only the even types 4 to 64 are read types, and only the odd types 5 to 65 are write types.
  for (int type : {0, 2, 3, 66, 253})
    EXPECT_EQ(FindReadType(std::uint8_t(type)), nullptr);
  EXPECT_EQ(FindReadType(5), nullptr);
  EXPECT_EQ(FindWriteType(4), nullptr);
  // Read type 42 is the notify matrix: 5 rows × 2 tabs × 8 columns make 80 boxes.
  EXPECT_EQ(RestControls(*FindReadType(42)).size(), 80u);
  // Box names number the columns from 1 while the index starts at 0.
  EXPECT_EQ(MatrixBoxName(0, 0, 0), "BoxIN1T1");
  EXPECT_EQ(MatrixBoxName(4, 1, 7), "BoxT3S8");
}

// The same box can use different bits in each direction. Potw is written as 0x20 but read from
// 0x40. So writing Out1NC and Potw gives 0x28, and reading 0x28 yields Out1NC and auto-test
// instead.
TEST(OptionsFlags, WrittenAndReadLayoutsDiffer) {
  OptionBoxes boxes{};
  boxes[kBoxOut1NC] = true;
  boxes[kBoxPotw] = true;
  EXPECT_EQ(EncodeOptionsFlags(boxes), 0x28);

  const OptionBoxes read = DecodeOptionsFlags(0x28);
  EXPECT_TRUE(read[kBoxAutoTest]);
  EXPECT_TRUE(read[kBoxOut1NC]);
  EXPECT_FALSE(read[kBoxPotw]);
  EXPECT_EQ(std::count(read.begin(), read.end(), true), 2);

  const OptionBoxes potw = DecodeOptionsFlags(0x40);
  EXPECT_TRUE(potw[kBoxPotw]);
  EXPECT_EQ(std::count(potw.begin(), potw.end(), true), 1);

  // Each box its own bit, in both directions.
  const std::uint8_t written[] = {0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
  const std::uint8_t readBits[] = {0x40, 0x20, 0x08, 0x04, 0x02, 0x01};
  for (int i = 0; i < kOptionBoxCount; ++i) {
    OptionBoxes one{};
    one[std::size_t(i)] = true;
    EXPECT_EQ(EncodeOptionsFlags(one), written[i]) << i;
    EXPECT_EQ(DecodeOptionsFlags(readBits[i]), one) << i;
  }
  EXPECT_EQ(DecodeOptionsFlags(0x90), OptionBoxes{});  // bits 7 and 4 are not read
}

// Byte index is row × 2 + tab, and column 0 is bit 7 (0x80) down to column 7 at bit 0. So 0x81 in
// byte 3 sets row 1, tab 1, columns 0 and 7.
TEST(NotifyMatrix, ColumnOneIsBitSevenInRowOrder) {
  QByteArray bytes(10, '\0');
  bytes[3] = char(0x81);  // row IN2, tab Voice
  const NotifyMatrix m = DecodeNotifyMatrix(bytes);
  for (int row = 0; row < kMatrixRows; ++row) {
    for (int tab = 0; tab < kMatrixTabs; ++tab) {
      for (int col = 0; col < kMatrixColumns; ++col) {
        const bool expected = row == 1 && tab == 1 && (col == 0 || col == 7);
        EXPECT_EQ(m[row][tab][col], expected) << row << tab << col;
      }
    }
  }
  const auto encoded = EncodeNotifyMatrix(m);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(encoded.data()), 10), bytes);

  // Any bit pattern survives decoding and encoding, so no bit is lost or moved.
  const QByteArray all = Bytes({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x0F, 0xA5});
  const auto back = EncodeNotifyMatrix(DecodeNotifyMatrix(all));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(back.data()), 10), all);
  // Missing bytes count as zero.
  EXPECT_EQ(DecodeNotifyMatrix(Bytes({0xFF})),
            DecodeNotifyMatrix(Bytes({0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
}

// Text payloads carry no length byte or terminating zero, and non-ASCII letters become single
// bytes. The options payload is the flags, then limitSms, limitVoice, the two output times and the
// test period, each reduced to a byte, then the two conditions. Here 300 becomes 44.
TEST(BuildConfigPayload, FromTheValuesAsTheDeviceExpectsThem) {
  ConfigValues v;
  Text(v, 4) = "6913";
  Text(v, 6) = "+48501200777";
  Text(v, 24) = QString::fromUtf16(u"Zażółć");
  v.options.boxes[kBoxOut1NC] = true;
  v.options.boxes[kBoxPotw] = true;
  v.options.limitSms = "07";
  v.options.limitVoice = "300";  // the low 8 bits
  v.temperature = {125, 140, 131, "60"};

  EXPECT_EQ(BuildConfigPayload(5, v), "6913");
  EXPECT_EQ(BuildConfigPayload(7, v), "+48501200777");  // no zero byte written
  EXPECT_EQ(BuildConfigPayload(9, v), "");              // an empty phone: length 0
  EXPECT_EQ(BuildConfigPayload(25, v), QByteArray("Za\xbf\xf3\xb3\xe6"));
  // Nothing chosen in the output combos: 255.
  EXPECT_EQ(BuildConfigPayload(41, v), Bytes({0x28, 7, 44, 5, 5, 24, 255, 255}));
  v.options.out1Condition = 2;
  v.options.out2Condition = 0;
  EXPECT_EQ(BuildConfigPayload(41, v).right(2), Bytes({2, 0}));
  EXPECT_EQ(BuildConfigPayload(43, v), QByteArray(10, '\0'));
  // Minimum, maximum, correction as held, then the period.
  EXPECT_EQ(BuildConfigPayload(63, v), Bytes({125, 140, 131, 60}));
  EXPECT_EQ(BuildConfigPayload(65, v), "");
  // Read types and types without a payload give an empty block.
  EXPECT_EQ(BuildConfigPayload(4, v), "");  // not a write type
}

// Number fields go through ToInteger. A leading space is accepted, but a trailing space, a lone
// sign or an empty text throws EConvertError with the text quoted. ToByte keeps the low 8 bits, so
// 256 becomes 0 and -1 becomes 255.
TEST(BuildConfigPayload, NumberFieldWithoutANumberIsAConversionError) {
  const struct {
    const char* text;
    int writeType;
  } cases[] = {{"", 41}, {"x", 41}, {"1 ", 41}, {"", 63}, {"+", 63}};
  for (const auto& c : cases) {
    ConfigValues v;
    if (c.writeType == 41)
      v.options.testPeriod = c.text;
    else
      v.temperature.period = c.text;
    try {
      BuildConfigPayload(std::uint8_t(c.writeType), v);
      ADD_FAILURE() << "no error for '" << c.text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()),
                "'" + std::string(c.text) + "' is not a valid integer value");
    }
  }
  EXPECT_EQ(ToInteger(" 12"), 12);
  EXPECT_EQ(ToInteger("-3"), -3);
  EXPECT_EQ(ToByte("256"), 0);
  EXPECT_EQ(ToByte("-1"), 255);
}

// Text is cut at the first zero byte but not at the field's limit. Single bytes above ASCII map
// back to letters, as 0xB3 to ł. The options block fills its fields in payload order, and a
// condition byte outside 0 to 3 becomes kNoItem.
TEST(DecodeConfigPayload, PutsEachParameterIntoItsValues) {
  ConfigValues v;
  ASSERT_TRUE(DecodeConfigPayload(4, "1234", v));
  EXPECT_EQ(Text(v, 4), "1234");
  // Shown up to the first zero byte; longer than the field's limit is shown whole.
  ASSERT_TRUE(DecodeConfigPayload(8, QByteArray("+48123\0xyz", 10), v));
  EXPECT_EQ(Text(v, 8), "+48123");
  ASSERT_TRUE(DecodeConfigPayload(24, QByteArray(100, 'a') + "\xb3", v));
  EXPECT_EQ(Text(v, 24), QString(100, 'a') + QString::fromUtf16(u"ł"));

  ASSERT_TRUE(DecodeConfigPayload(40, Bytes({0x40, 3, 4, 10, 20, 48, 2, 9}), v));
  EXPECT_TRUE(v.options.boxes[kBoxPotw]);
  EXPECT_EQ(v.options.limitSms, "3");
  EXPECT_EQ(v.options.limitVoice, "4");
  EXPECT_EQ(v.options.out1Time, "10");
  EXPECT_EQ(v.options.out2Time, "20");
  EXPECT_EQ(v.options.testPeriod, "48");
  EXPECT_EQ(v.options.out1Condition, 2);
  EXPECT_EQ(v.options.out2Condition, kNoItem);  // outside 0..3

  ASSERT_TRUE(DecodeConfigPayload(62, Bytes({1, 255, 129, 200}), v));
  EXPECT_EQ(v.temperature.minimum, 1);
  EXPECT_EQ(v.temperature.maximum, 255);
  EXPECT_EQ(v.temperature.correction, 129);
  EXPECT_EQ(v.temperature.period, "200");

  // Short blocks and other types change nothing.
  const ConfigValues before = v;
  // Minimum sizes: 8 bytes for options, 10 for the matrix, 4 for temperature. A write type or an
  // unknown type is refused too. Each refusal returns false and leaves the values as they were.
  EXPECT_FALSE(DecodeConfigPayload(40, Bytes({0, 0, 0, 0, 0, 0, 0}), v));
  EXPECT_FALSE(DecodeConfigPayload(42, QByteArray(9, '\xff'), v));
  EXPECT_FALSE(DecodeConfigPayload(62, Bytes({0, 0, 0}), v));
  EXPECT_FALSE(DecodeConfigPayload(5, "x", v));
  EXPECT_FALSE(DecodeConfigPayload(66, "x", v));
  EXPECT_EQ(v.options.boxes, before.options.boxes);
  EXPECT_EQ(v.temperature.period, before.temperature.period);
  EXPECT_EQ(v.matrix, before.matrix);
}

// The operator index 0 to 3 is chosen only when the number matches one of four known numbers and
// is followed by exactly one zero byte. No zero byte, two zero bytes or a shorter number gives 4.
// The shown text is always cut at the first zero. OperatorOfText needs an exact match, so one
// extra digit gives 4.
TEST(DecodeConfigPayload, SmsCentrePicksTheOperatorOnlyWithItsZeroByte) {
  const struct {
    QByteArray payload;
    const char* shown;
    int operatorIndex;
  } cases[] = {
      {QByteArray("+48501200777\0", 13), "+48501200777", 0},
      {QByteArray("+48602951111\0", 13), "+48602951111", 1},
      {QByteArray("+48601000310\0", 13), "+48601000310", 2},
      {QByteArray("+29642802713\0", 13), "+29642802713", 3},
      {"+48602951111", "+48602951111", 4},
      {QByteArray("+48602951111\0\0", 14), "+48602951111", 4},
      {QByteArray("+4860295111\0", 12), "+4860295111", 4},
      {"", "", 4},
  };
  for (const auto& c : cases) {
    ConfigValues v;
    ASSERT_TRUE(DecodeConfigPayload(6, c.payload, v));
    EXPECT_EQ(Text(v, 6), c.shown);
    EXPECT_EQ(v.operatorIndex, c.operatorIndex) << c.shown;
  }
  EXPECT_EQ(OperatorOfText("+48601000310"), 2);
  EXPECT_EQ(OperatorOfText("+486010003100"), 4);
}

}  // namespace
