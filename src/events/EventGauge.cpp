/*
 * Keeps the gauge's progress between 0 and a maximum that is never negative.
 */
#include "EventGauge.h"

#include <algorithm>

void EventGauge::SetMaximum(int maximum) {
  maximum_ = std::max(0, maximum);
  progress_ = std::min(progress_, maximum_);
}

void EventGauge::SetProgress(int progress) {
  progress_ = std::clamp(progress, 0, maximum_);
}
