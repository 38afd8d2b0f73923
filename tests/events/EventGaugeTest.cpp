#include <gtest/gtest.h>

#include "events/EventGauge.h"

namespace {

TEST(EventGauge, ProgressStaysWithinItsMaximum) {
  EventGauge gauge;
  EXPECT_EQ(gauge.Maximum(), 100);
  EXPECT_EQ(gauge.Progress(), 0);

  // Two records of a 16-byte register fill it; a third is cut off.
  gauge.SetMaximum(16);
  gauge.Advance(8);
  EXPECT_EQ(gauge.Progress(), 8);
  gauge.Advance(8);
  gauge.Advance(8);
  EXPECT_EQ(gauge.Progress(), 16);

  // A smaller maximum takes the progress down with it.
  gauge.SetMaximum(8);
  EXPECT_EQ(gauge.Progress(), 8);
  gauge.SetProgress(0);
  EXPECT_EQ(gauge.Progress(), 0);
  EXPECT_EQ(gauge.Maximum(), 8);
}

TEST(EventGauge, EmptyRegisterLeavesItAtZero) {
  EventGauge gauge;
  gauge.Advance(40);
  gauge.SetMaximum(0);
  EXPECT_EQ(gauge.Progress(), 0);
  gauge.Advance(8);
  EXPECT_EQ(gauge.Progress(), 0);
  gauge.Fill();
  EXPECT_EQ(gauge.Progress(), 0);

  gauge.SetMaximum(32760);
  gauge.Fill();
  EXPECT_EQ(gauge.Progress(), 32760);
}

}  // namespace
