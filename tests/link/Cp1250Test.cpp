/*
 * Checks the Windows-1250 conversion: every byte survives decode and encode, Polish letters get
 * their code-page bytes, and characters the code page lacks are dropped by Filter or become '?' on
 * Encode.
 */
#include <gtest/gtest.h>

#include "link/Cp1250.h"
#include "support/QtPrinters.h"

namespace {

TEST(Cp1250, EveryByteComesBackAsItWent) {
  QByteArray all(256, '\0');
  for (int i = 0; i < 256; ++i)
    all[i] = char(i);
  const QString text = Cp1250::Decode(all);
  // One character per byte, so the round trip can be compared byte for byte.
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(Cp1250::Encode(text), all);
}

TEST(Cp1250, PolishLettersHaveTheirCodes) {
  EXPECT_EQ(Cp1250::Encode(u"zażółć ŁĄŚŹŻĆĘŃÓ ąśź"),
            QByteArray("za\xbf\xf3\xb3\xe6 \xa3\xa5\x8c\x8f\xaf\xc6\xca\xd1\xd3 \xb9\x9c\x9f"));
  EXPECT_EQ(Cp1250::Decode("\xa3\xf3\x64\x9f"), u"Łódź");
}

TEST(Cp1250, CharactersOutsideTheCodePageAreFilteredOut) {
  EXPECT_TRUE(Cp1250::CanHold(u'ż'));
  EXPECT_TRUE(Cp1250::CanHold(u'€'));
  EXPECT_FALSE(Cp1250::CanHold(u'ñ'));
  EXPECT_FALSE(Cp1250::CanHold(QChar(0x65E5)));
  EXPECT_EQ(Cp1250::Filter(u"año 日 żółw"), u"ao  żółw");
  EXPECT_EQ(Cp1250::Encode(u"ñ"), QByteArray("?"));
}

}  // namespace
