/*
 * Tests Firmware::CheckFile and Firmware::Blocks. CheckFile takes a file made of a three-byte
 * signature, the image and a final check byte, and returns the image. Blocks cuts an image into
 * numbered 129-byte payloads, each with a progress gauge. Image makes deterministic bytes that
 * vary from position to position. FileOf appends XorOf of everything before it, so each file
 * passes unless a case spoils it.
 */
#include <gtest/gtest.h>

#include "config/ConfigFileCheck.h"
#include "maintenance/FirmwareBlocks.h"
#include "maintenance/FirmwareFile.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompts.h"

namespace {

QByteArray Image(qsizetype size) {
  QByteArray image(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i)
    image[i] = char(i * 7 + i / 256);
  return image;
}

QByteArray FileOf(const QByteArray& signature, const QByteArray& image) {
  const QByteArray file = signature + image;
  return file + char(XorOf(file));
}

TEST(FirmwareFile, ChecksAndGivesTheImage) {
  const QString format = "error: Zly format pliku";
  const QString crc = "error: Bląd CRC pliku konfiguracji";
  QByteArray badSum = FileOf("nfr", Image(10));
  // Flipping one bit of an image byte leaves the signature right and spoils only the check byte.
  badSum[5] ^= 1;
  QByteArray both = FileOf("NFR", Image(10));
  both[5] ^= 1;
  struct Case {
    const char* name;
    QByteArray file;
    std::optional<QByteArray> image;
    QStringList shown;
  };
  // Each case uses a fresh ScriptedPrompts. A bad signature is reported before the check byte is
  // tested, and a bad check byte also beeps.
  const Case cases[] = {
      {"good", FileOf("nfr", Image(300)), Image(300), {}},
      {"oneImageByte", FileOf("nfr", Image(1)), Image(1), {}},
      {"longest", FileOf("nfr", Image(Firmware::MaxImageSize)), Image(Firmware::MaxImageSize), {}},
      {"wrongSignatureRightChecksum", FileOf("tcf", Image(10)), std::nullopt, {format}},
      {"upperCaseSignature", FileOf("NFR", Image(10)), std::nullopt, {format}},
      {"wrongChecksum", badSum, std::nullopt, {"beep", crc}},
      {"bothInThisOrder", both, std::nullopt, {format, "beep", crc}},
      // No image byte: nothing to send.
      {"noImage", FileOf("nfr", {}), std::nullopt, {format}},
      {"empty", {}, std::nullopt, {format}},
      // The transfer holds the length in 16 bits.
      {"tooLong", FileOf("nfr", Image(Firmware::MaxImageSize + 1)), std::nullopt, {format}},
  };
  for (const auto& c : cases) {
    ScriptedPrompts prompts;
    EXPECT_EQ(Firmware::CheckFile(c.file, prompts), c.image) << c.name;
    EXPECT_EQ(prompts.shown, c.shown) << c.name;
  }
}

// The blocks' image bytes one after another.
QByteArray Data(const std::vector<Firmware::Block>& blocks) {
  QByteArray data;
  for (const auto& block : blocks)
    data += block.payload.sliced(1);
  return data;
}

TEST(FirmwareBlocks, FillNumbersAndGauge) {
  struct Case {
    qsizetype imageSize;
    std::vector<int> gauges;
  };
  // The gauge is image bytes covered so far, capped at the image size, times 100 over the whole
  // file size, rounded down. For 300 bytes the file is 304 bytes, so 128, 256 and 300 give 42, 84
  // and 98.
  const Case cases[] = {
      {1, {20}},  // 1 byte of a 5-byte file
      {128, {96}},
      {129, {96, 96}},
      {300, {42, 84, 98}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.imageSize);
    const QByteArray image = Image(c.imageSize);
    const auto blocks = Firmware::Blocks(image);
    ASSERT_EQ(blocks.size(), c.gauges.size());
    std::vector<int> gauges;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(blocks[i].payload.size(), 129);
      EXPECT_EQ(std::uint8_t(blocks[i].payload[0]), i);
      gauges.push_back(blocks[i].gauge);
    }
    EXPECT_EQ(gauges, c.gauges);
    // The last block is padded with 0xFF up to 128 image bytes.
    const qsizetype fill = qsizetype(blocks.size()) * 128 - c.imageSize;
    EXPECT_EQ(Data(blocks), image + QByteArray(fill, char(0xFF)));
  }
}

TEST(FirmwareBlocks, OneByteImageIsThatByteAndFill) {
  const auto blocks = Firmware::Blocks(QByteArray(1, 'x'));
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].payload, QByteArray(1, '\0') + 'x' + QByteArray(127, char(0xFF)));
}

// Block numbers are one byte wide and wrap, so the 257th block is numbered 0 again.
TEST(FirmwareBlocks, NumbersWrapAfter255) {
  const QByteArray image = Image(Firmware::MaxImageSize);
  const auto blocks = Firmware::Blocks(image);
  ASSERT_EQ(blocks.size(), 512u);
  EXPECT_EQ(std::uint8_t(blocks[255].payload[0]), 255);
  EXPECT_EQ(std::uint8_t(blocks[256].payload[0]), 0);  // the 257th block
  EXPECT_EQ(std::uint8_t(blocks[511].payload[0]), 255);
  EXPECT_EQ(Data(blocks), image + QByteArray(512 * 128 - image.size(), char(0xFF)));
  EXPECT_EQ(blocks.back().gauge, 99);
}

TEST(FirmwareBlocks, NoneOutsideTheImageSizes) {
  // An empty or over-long image gives no blocks at all, not a partial set.
  EXPECT_TRUE(Firmware::Blocks({}).empty());
  EXPECT_TRUE(Firmware::Blocks(Image(Firmware::MaxImageSize + 1)).empty());
}

}  // namespace
