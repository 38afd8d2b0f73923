#include <gtest/gtest.h>

#include "events/HistoryFile.h"
#include "support/QtPrinters.h"

namespace {

TEST(HistoryFile, WindowsLineEndsAndCodePageWithoutAFinalLineEnd) {
  EXPECT_EQ(HistoryFile::Bytes(u""), QByteArray());
  EXPECT_EQ(HistoryFile::Bytes(u"ab"), QByteArray("ab"));
  EXPECT_EQ(HistoryFile::Bytes(u" a\n \nb"), QByteArray(" a\r\n \r\nb"));
  // "zdarzeń w pamięci": ń and ę are single bytes in Windows-1250.
  EXPECT_EQ(HistoryFile::Bytes(u"ń ę ł Ś\n"), QByteArray("\xF1 \xEA \xB3 \x8C\r\n"));
}

}  // namespace
