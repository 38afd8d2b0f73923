#include <gtest/gtest.h>

#include "config/TemperatureBytes.h"
#include "support/QtPrinters.h"

namespace {

TEST(TemperatureBytes, DisplayFormsOfTheExampleBytes) {
  const struct {
    int byte;
    const char* threshold;
    const char* correction;
  } cases[] = {
      {0, "-128", "+0,0"},     {1, "-127", "+0,25"},    {2, "-126", "+0,50"}, {3, "-125", "+0,75"},
      {4, "-124", "+1,0"},     {5, "-123", "+1,25"},    {6, "-122", "+1,50"}, {127, "-1", "+31,75"},
      {128, "+0", "+0,0"},     {129, "+1", "-0,25"},    {130, "+2", "-0,50"}, {136, "+8", "-2,0"},
      {254, "+126", "-31,50"}, {255, "+127", "-31,75"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatThreshold(std::uint8_t(c.byte)), QString::fromLatin1(c.threshold)) << c.byte;
    EXPECT_EQ(FormatCorrection(std::uint8_t(c.byte)), QString::fromLatin1(c.correction)) << c.byte;
  }
}

// The correction as a signed number of quarter degrees; 128 is a negative zero.
int Quarters(int k) {
  return k > 128 ? -(k - 128) : (k == 128 ? 0 : k);
}

// What one press does, said in quarter degrees: up moves a quarter towards
// +31,75 and stops there, down a quarter towards -31,50 and stops there; the
// negative zero jumps to the top on up and stays on down; 255 (-31,75, only
// received or loaded) steps up to -31,50 and down to 0.
TEST(TemperatureBytes, CorrectionStepsOverEveryByte) {
  for (int k = 0; k < 256; ++k) {
    SCOPED_TRACE(k);
    const int up = CorrectionStepUp(std::uint8_t(k));
    const int down = CorrectionStepDown(std::uint8_t(k));
    if (k == 128) {
      EXPECT_EQ(up, 127);
      EXPECT_EQ(down, 128);
      continue;
    }
    if (k == 127)
      EXPECT_EQ(up, 127);
    else
      EXPECT_EQ(Quarters(up), Quarters(k) + 1);
    if (k == 254)
      EXPECT_EQ(down, 254);
    else if (k == 255)
      EXPECT_EQ(down, 0);
    else
      EXPECT_EQ(Quarters(down), Quarters(k) - 1);
    // Zero is always byte 0 after a press, never the negative zero.
    EXPECT_NE(up, 128);
    EXPECT_NE(down, 128);
  }
}

TEST(TemperatureBytes, CorrectionPressesFromZero) {
  std::uint8_t k = 0;
  k = CorrectionStepDown(k);
  EXPECT_EQ(FormatCorrection(k), "-0,25");
  k = CorrectionStepDown(k);
  EXPECT_EQ(FormatCorrection(k), "-0,50");
  k = CorrectionStepUp(k);
  EXPECT_EQ(FormatCorrection(k), "-0,25");
  k = CorrectionStepUp(k);
  EXPECT_EQ(FormatCorrection(k), "+0,0");
  EXPECT_EQ(k, 0);

  std::uint8_t up = 0, down = 0;
  for (int i = 0; i < 200; ++i) {
    up = CorrectionStepUp(up);
    down = CorrectionStepDown(down);
  }
  EXPECT_EQ(FormatCorrection(up), "+31,75");
  EXPECT_EQ(FormatCorrection(down), "-31,50");
}

TEST(TemperatureBytes, ThresholdAndPeriodStepsHoldAtTheirEnds) {
  EXPECT_EQ(ThresholdStepUp(136), 137);
  EXPECT_EQ(ThresholdStepUp(255), 255);
  EXPECT_EQ(ThresholdStepDown(130), 129);
  EXPECT_EQ(ThresholdStepDown(0), 0);
  EXPECT_EQ(PeriodStepUp(60), 61);
  EXPECT_EQ(PeriodStepUp(255), 255);
  EXPECT_EQ(PeriodStepDown(2), 1);
  EXPECT_EQ(PeriodStepDown(1), 1);
  EXPECT_EQ(PeriodStepDown(0), 0);
}

}  // namespace
