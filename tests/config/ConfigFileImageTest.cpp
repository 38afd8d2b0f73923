/*
 * Checks the configuration file image that BuildConfigFileImage writes and ParseConfigFileImage
 * reads back. The file holds the signature "tcf" and a length-prefixed password, then fourteen
 * length-prefixed texts. Next come a length byte with the 10-byte notify matrix, and nine single
 * option bytes. Then come the other fourteen texts, four temperature bytes and a final XOR
 * checksum. The tests pin this layout, check that values survive a round trip, and check that
 * parsing refuses a length that runs past the data even when the checksum is right.
 */
#include <gtest/gtest.h>

#include "config/ConfigCatalogue.h"
#include "config/ConfigFileCheck.h"
#include "config/ConfigFileImage.h"
#include "link/EConvertError.h"
#include "support/FrameBytes.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompts.h"

namespace {

// Maps a read type to its slot in the texts array through the catalogue's index. It assumes the
// type is in the catalogue.
QString& Text(ConfigValues& v, int readType) {
  return v.texts[std::size_t(FindReadType(std::uint8_t(readType))->Index())];
}

// Every text empty, the numbers as the window starts.
ConfigFileContent Empty() {
  // Only the texts are emptied. The numbers keep their defaults, so the fixed positions below
  // hold.
  ConfigFileContent c;
  for (QString& t : c.values.texts)
    t.clear();
  return c;
}

// Positions in a file whose texts are all empty.
enum EmptyFilePosition {
  // These positions hold only when every text is empty, because then each text takes just its
  // length byte. Worked: 3 signature bytes, 1 password length byte and 14 text length bytes put
  // the matrix length at 18 and the matrix at 19 to 28. The nine single bytes follow at 29 to 37,
  // and 14 more length bytes at 38 to 51. The temperature bytes sit at 52 to 55 and the checksum
  // at 56, for 57 bytes in all.
  kMatrixLength = 18,
  kMatrixStart = 19,
  kOut1Time = 29,
  kTestPeriod = 33,
  kOptionBits = 34,
  kAutoTestBit = 35,
  kOut1Condition = 36,
  kOut2Condition = 37,
  kCorrection = 52,
  kMinimum = 53,
  kMaximum = 54,
  kPeriod = 55,
  kChecksum = 56,
};

TEST(ConfigFileImage, WithEveryTextEmptyIs57BytesInItsLayout) {
  ConfigFileContent c = Empty();
  c.values.options.out1Time = "7";
  c.values.options.testPeriod = "300";  // the low 8 bits
  c.values.temperature = {120, 140, 129, "61"};
  c.values.matrix[0][0][0] = true;
  c.values.matrix[4][1][7] = true;
  const QByteArray file = BuildConfigFileImage(c);
  ASSERT_EQ(file.size(), 57);
  EXPECT_EQ(file.first(3), "tcf");
  // Bytes 3 to 17 are the password length and the first fourteen text lengths, all zero for empty
  // texts.
  for (int at = 3; at < kMatrixLength; ++at)
    EXPECT_EQ(file[at], '\0') << at;
  EXPECT_EQ(file[kMatrixLength], 10);
  EXPECT_EQ(std::uint8_t(file[kMatrixStart]), 0x80);
  EXPECT_EQ(std::uint8_t(file[kMatrixStart + 9]), 0x01);
  // Here 300 is stored as 44, its low 8 bits (300 - 256).
  EXPECT_EQ(file.mid(kOut1Time, 5), Bytes({7, 5, 0, 0, 44}));
  // No boxes set, the auto-test byte zero, and 255 for both output conditions when no item is
  // chosen.
  EXPECT_EQ(file.mid(kOptionBits, 4), Bytes({0, 0, 255, 255}));
  for (int at = kOut2Condition + 1; at < kCorrection; ++at)
    EXPECT_EQ(file[at], '\0') << at;
  // Correction, minimum, maximum: not the order of the frame.
  EXPECT_EQ(file.mid(kCorrection, 4), Bytes({129, 120, 140, 61}));
  // The checksum covers every byte before it, the signature included.
  EXPECT_EQ(std::uint8_t(file[kChecksum]), XorOf(file.first(kChecksum)));
}

// Each text parameter gets a text of length readType/2 made of the letter 'a' + n - 2. For
// example, type 24 becomes twelve 'k's. Walking the file then shows which type stands at each
// place.
TEST(ConfigFileImage, TextsStandInTheFilesOwnOrder) {
  ConfigFileContent c = Empty();
  c.password = "1234";
  // Each text parameter a text of its own length, so its place shows.
  for (const ConfigParameter& p : ConfigCatalogue()) {
    if (p.kind == PayloadKind::Text || p.kind == PayloadKind::SmsCentre)
      Text(c.values, p.readType) = QString(p.readType / 2, QChar(u'a' + p.readType / 2 - 2));
  }
  const QByteArray file = BuildConfigFileImage(c);
  // This is the file's text order. It differs from the read-type order: 36 comes before 34, and
  // types 16 to 22 come after the second block.
  const int order[] = {4,  6,  8,  10, 12, 14, 24, 26, 28, 30, 32, 36, 34, 38,
                       44, 46, 48, 50, 52, 54, 56, 58, 60, 16, 18, 20, 22, 64};
  qsizetype at = 3;
  EXPECT_EQ(file.mid(at, 5), QByteArray("\x04"
                                        "1234"));
  at += 5;
  for (int i = 0; i < 28; ++i) {
    // The skip is 11 bytes for the matrix (a length byte plus 10 bytes) and 9 for the single
    // bytes.
    if (i == 14)
      at += 11 + 9;  // the matrix and the nine single bytes
    const int n = order[i] / 2;
    ASSERT_EQ(file[at], char(n)) << "type " << order[i];
    EXPECT_EQ(file.mid(at + 1, n), QByteArray(n, char('a' + n - 2))) << "type " << order[i];
    at += 1 + n;
  }
  // Five bytes remain: the four temperature bytes and the checksum.
  EXPECT_EQ(at, file.size() - 5);

  const auto back = ParseConfigFileImage(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->password, "1234");
  EXPECT_EQ(back->values.texts, c.values.texts);
}

// The file keeps the six option boxes in its own bits, which differ from the frame layout. Five
// boxes sit in byte 34, from 0x10 down to 0x01, and auto-test sits alone as 0x01 in byte 35. So
// Out1NC with Potw gives 0x11 and leaves byte 35 at zero.
TEST(ConfigFileImage, OptionBoxesHaveTheirOwnBitsInTheFile) {
  ConfigFileContent c = Empty();
  c.values.options.boxes[kBoxOut1NC] = true;
  c.values.options.boxes[kBoxPotw] = true;
  QByteArray file = BuildConfigFileImage(c);
  EXPECT_EQ(file[kOptionBits], 0x11);
  EXPECT_EQ(file[kAutoTestBit], 0x00);
  auto back = ParseConfigFileImage(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->values.options.boxes, c.values.options.boxes);

  const struct {
    OptionBox box;
    int position;
    int bits;
  } each[] = {{kBoxOut1NC, kOptionBits, 0x10},   {kBoxOut2NC, kOptionBits, 0x08},
              {kBoxOut1Mono, kOptionBits, 0x04}, {kBoxOut2Mono, kOptionBits, 0x02},
              {kBoxPotw, kOptionBits, 0x01},     {kBoxAutoTest, kAutoTestBit, 0x01}};
  for (const auto& e : each) {
    ConfigFileContent one = Empty();
    one.values.options.boxes[e.box] = true;
    file = BuildConfigFileImage(one);
    EXPECT_EQ(file[e.position], char(e.bits)) << e.box;
    back = ParseConfigFileImage(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->values.options.boxes, one.values.options.boxes) << e.box;
  }
}

// A full round trip with non-ASCII texts, every option, one matrix bit and the temperature at its
// byte limits. The built file must also pass the file check.
TEST(ConfigFileImage, ParsesBackWhatWasBuilt) {
  ConfigFileContent c;
  c.password = "6913";
  for (const ConfigParameter& p : ConfigCatalogue())
    Text(c.values, p.readType) = QString::fromUtf16(u"żółw ") + QString::number(p.readType);
  Text(c.values, 6) = "+48601000310";
  c.values.options = {
      {true, false, true, false, false, true}, "9", "12", "1", "99", "24", 3, kNoItem};
  c.values.matrix[2][1][3] = true;
  c.values.temperature = {0, 255, 255, "1"};
  const QByteArray file = BuildConfigFileImage(c);
  ScriptedPrompts prompts;
  EXPECT_TRUE(CheckConfigFile(file, "tcf", kConfigFileMaxSize, prompts));
  auto back = ParseConfigFileImage(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->password, c.password);
  for (const ConfigParameter& p : ConfigCatalogue()) {
    if (p.kind == PayloadKind::Text || p.kind == PayloadKind::SmsCentre) {
      EXPECT_EQ(Text(back->values, p.readType), Text(c.values, p.readType)) << p.name;
    }
  }
  // The operator index is never set here. Parsing derives it from the SMS centre text, and
  // "+48601000310" gives 2.
  EXPECT_EQ(back->values.operatorIndex, 2);
  EXPECT_EQ(back->values.options.boxes, c.values.options.boxes);
  EXPECT_EQ(back->values.options.limitSms, "9");
  EXPECT_EQ(back->values.options.limitVoice, "12");
  EXPECT_EQ(back->values.options.out1Time, "1");
  EXPECT_EQ(back->values.options.out2Time, "99");
  EXPECT_EQ(back->values.options.testPeriod, "24");
  EXPECT_EQ(back->values.options.out1Condition, 3);
  EXPECT_EQ(back->values.options.out2Condition, kNoItem);
  EXPECT_EQ(back->values.matrix, c.values.matrix);
  EXPECT_EQ(back->values.temperature.minimum, 0);
  EXPECT_EQ(back->values.temperature.maximum, 255);
  EXPECT_EQ(back->values.temperature.correction, 255);
  EXPECT_EQ(back->values.temperature.period, "1");
}

// Building stops with the conversion error as soon as a number field holds no number.
TEST(ConfigFileImage, NumberFieldWithoutANumberStopsTheBuild) {
  ConfigFileContent c;
  c.values.options.limitVoice.clear();
  EXPECT_THROW(BuildConfigFileImage(c), EConvertError);
}

// A file that passes both checks but whose length byte leads past the data
// is refused, and nothing beyond the data is read.
TEST(ConfigFileImage, LengthBytePastTheDataIsRefused) {
  // Every cut from 4 up to one short of the last data byte gets a fresh checksum. The checksum
  // then passes, but a length byte or fixed field runs past the end, so parsing must fail.
  const QByteArray good = BuildConfigFileImage(Empty());
  for (qsizetype cut = 4; cut < good.size() - 1; ++cut) {
    QByteArray shortened = good.first(cut);
    shortened.append(char(XorOf(shortened)));
    EXPECT_FALSE(ParseConfigFileImage(shortened)) << cut;
  }
  // The last text's length reaching into the checksum byte.
  QByteArray into = good.chopped(1);
  // Setting the password length to 1 pulls the next byte into the password. Every later field then
  // starts one byte later, and the last one reaches the checksum. The file check still passes
  // because the checksum was recomputed.
  into[3] = 1;
  into.append(char(XorOf(into)));
  ScriptedPrompts prompts;
  ASSERT_TRUE(CheckConfigFile(into, "tcf", kConfigFileMaxSize, prompts));
  EXPECT_FALSE(ParseConfigFileImage(into));
  // The last text now claims 5 bytes, but only the 4 temperature bytes remain before the checksum.
  QByteArray longLast = good.chopped(6);  // up to the status-query text's length byte
  longLast.append(char(5));
  longLast.append(Bytes({0, 130, 136, 60}));
  longLast.append(char(XorOf(longLast)));
  EXPECT_FALSE(ParseConfigFileImage(longLast));
  // Bytes after the last field are left alone.
  QByteArray longer = good.chopped(1) + "xyz";
  // Parsing reads fields from the front, so extra bytes between the last field and the checksum
  // are ignored.
  longer.append(char(XorOf(longer)));
  EXPECT_TRUE(ParseConfigFileImage(longer));
  EXPECT_TRUE(ParseConfigFileImage(good));
}

// Message order: a wrong signature gives the format message. If the checksum was computed over the
// correct signature, the beep and CRC message follow. A file of only "tcf" and one byte gets just
// the format message.
TEST(ConfigFileImage, ChecksAndTheirMessagesInOrder) {
  const QString format = "error: Zly format pliku";
  const QString crc = "error: Bląd CRC pliku konfiguracji";
  const QByteArray good = BuildConfigFileImage(Empty());
  QByteArray upper = good;
  upper.replace(0, 3, "TCF");
  QByteArray upperAndSum = upper;
  upperAndSum[kChecksum] = char(upperAndSum[kChecksum] ^ 1);
  const struct {
    const char* name;
    QByteArray file;
    QStringList shown;
  } cases[] = {
      {"good", good, {}},
      {"upperCaseSignature", upper, {format, "beep", crc}},
      {"signatureFixedSum",
       [&] {
         QByteArray f = upper.chopped(1);
         return f + char(XorOf(f));
       }(),
       {format}},
      {"bothWrong", upperAndSum, {format, "beep", crc}},
      {"tooShort", "tcf" + QByteArray(1, 'x'), {format}},
  };
  for (const auto& c : cases) {
    ScriptedPrompts prompts;
    EXPECT_EQ(CheckConfigFile(c.file, "tcf", kConfigFileMaxSize, prompts), c.shown.isEmpty())
        << c.name;
    EXPECT_EQ(prompts.shown, c.shown) << c.name;
  }
  // Any one byte after the signature changed, the checksum byte included.
  for (qsizetype at = 3; at < good.size(); ++at) {
    // XOR-ing any one byte with 0x5A changes the XOR of the file by 0x5A, so a single changed byte
    // is always caught, the checksum byte itself included.
    QByteArray f = good;
    f[at] = char(f[at] ^ 0x5A);
    ScriptedPrompts prompts;
    EXPECT_FALSE(CheckConfigFile(f, "tcf", kConfigFileMaxSize, prompts)) << at;
    EXPECT_EQ(prompts.shown, QStringList({"beep", crc})) << at;
  }
}

}  // namespace
