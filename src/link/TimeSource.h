#pragma once

// The one place the program takes its pace from: the 100 ms tick and every
// pause. The program runs at real pace; tests run the same code faster.
class TimeSource {
 public:
  explicit TimeSource(int speedUp = 1);

  int SpeedUp() const { return speedUp_; }
  int Scaled(int ms) const;
  int TickInterval() const { return Scaled(100); }

  // Blocks the calling thread; no window events run meanwhile.
  void Sleep(int ms) const;
  // Lets window events run for the given time, blocking in the event loop.
  void RunEvents(int ms) const;

 private:
  int speedUp_;
};
