#pragma once

#include <string>
#include <thread>

#include "RxHandover.h"
#include "UniqueFd.h"

// Watches one open device for received bytes and hang-ups. Each arrival of
// bytes is offered to the owner through the hand-over, one at a time; a
// hang-up or device failure is reported once and ends the thread.
class TComThread {
 public:
  // Throws std::system_error when the wait descriptors cannot be made.
  TComThread(int deviceFd, RxHandover& handover);
  ~TComThread();
  TComThread(const TComThread&) = delete;
  TComThread& operator=(const TComThread&) = delete;

  void Start();
  void RequestStop();
  void Join();

 private:
  void Run();
  void LineLost(const char* what, int error);
  bool DeviceHungUp() const;

  int device_;
  RxHandover& handover_;
  UniqueFd stop_;
  UniqueFd epoll_;
  std::thread thread_;
};
