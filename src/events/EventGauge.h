#pragma once

// The download gauge's numbers: a maximum and a progress that never leaves
// 0..maximum (a larger value is cut to the maximum, as is the progress when
// the maximum drops below it).
class EventGauge {
 public:
  static constexpr int StartMaximum = 100;

  int Maximum() const { return maximum_; }
  int Progress() const { return progress_; }

  void SetMaximum(int maximum);
  void SetProgress(int progress);
  void Advance(int by) { SetProgress(progress_ + by); }
  void Fill() { progress_ = maximum_; }

 private:
  int maximum_ = StartMaximum;
  int progress_ = 0;
};
