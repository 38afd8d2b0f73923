/*
 * Checks CheckConfigFile on files built from a signature, the content and one XOR byte over both.
 * It returns whether the file passed and records its messages in a ScriptedPrompts. A wrong
 * signature, a file that is too short or too long gives the format message. A wrong checksum gives
 * a beep and then the CRC message, and when both are wrong the format message comes first. The
 * signature compare is case-sensitive.
 */
#include <gtest/gtest.h>

#include "config/ConfigFileCheck.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompts.h"

namespace {

// A file of the signature, the content and the XOR checksum.
QByteArray Signed(const QByteArray& signature, const QByteArray& content) {
  QByteArray file = signature + content;
  return file + char(XorOf(file));
}

struct CheckCase {
  const char* name;
  QByteArray file;
  QByteArray signature;
  qsizetype maxSize;
  bool passed;
  QStringList shown;
};

TEST(CheckConfigFile, SignatureAndChecksumWithTheirMessages) {
  const QString format = "error: Zly format pliku";
  const QString crc = "error: Bląd CRC pliku konfiguracji";
  QByteArray badSum = Signed("tcf", "abc");
  // Index 4 is the second content byte, so the stored XOR no longer matches.
  badSum[4] = 'X';
  QByteArray both = Signed("TCF", "abc");
  both[4] = 'X';
  // Size limits, worked: 3 signature bytes plus 65532 content bytes plus 1 checksum byte make
  // 65536, which equals the limit and passes. One more content byte fails. With the firmware limit
  // of 65535, the same 65536 bytes fail. A file of signature and checksum alone, 4 bytes, fails as
  // a format error.
  const CheckCase cases[] = {
      {"good", Signed("tcf", "abc"), "tcf", 65536, true, {}},
      {"firmware", Signed("nfr", QByteArray(300, '\xAA')), "nfr", 65535, true, {}},
      {"upperCaseSignature", Signed("TCF", "abc"), "tcf", 65536, false, {format}},
      {"otherSignature", Signed("nfr", "abc"), "tcf", 65536, false, {format}},
      {"checksum", badSum, "tcf", 65536, false, {"beep", crc}},
      {"bothInThisOrder", both, "tcf", 65536, false, {format, "beep", crc}},
      {"checksumByteItself",
       Signed("tcf", "abc").chopped(1) + '\0',
       "tcf",
       65536,
       false,
       {"beep", crc}},
      {"noContent", Signed("tcf", ""), "tcf", 65536, false, {format}},
      {"empty", "", "tcf", 65536, false, {format}},
      {"longest", Signed("tcf", QByteArray(65532, 'x')), "tcf", 65536, true, {}},
      {"tooLong", Signed("tcf", QByteArray(65533, 'x')), "tcf", 65536, false, {format}},
      {"firmwareTooLong", Signed("nfr", QByteArray(65532, 'x')), "nfr", 65535, false, {format}},
  };
  for (const auto& c : cases) {
    ScriptedPrompts prompts;
    EXPECT_EQ(CheckConfigFile(c.file, c.signature, c.maxSize, prompts), c.passed) << c.name;
    EXPECT_EQ(prompts.shown, c.shown) << c.name;
  }
}

}  // namespace
