// Serves one SimDevice on the master side of a pseudo-terminal; a client
// opens SlavePath() like a serial port.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "SimDevice.h"

namespace tq7sim {

enum class SimTraceDirection { kReceived, kSent };

// Called on the server thread for each frame received and each write sent.
using SimTraceFn = std::function<void(SimTraceDirection, std::span<const std::uint8_t>)>;

class SimPtyServer {
 public:
  // Throws std::system_error when no pseudo-terminal can be set up.
  explicit SimPtyServer(SimDeviceOptions options = {}, SimTraceFn trace = {});
  ~SimPtyServer();

  SimPtyServer(const SimPtyServer&) = delete;
  SimPtyServer& operator=(const SimPtyServer&) = delete;

  const std::string& SlavePath() const { return slavePath_; }

  // Ends the server thread and closes every descriptor. Safe to call twice.
  void Stop();

  // Closes the master, so a client sees a hang-up as if the cable was pulled.
  // Returns once it is closed.
  void CloseMaster();

  // Runs f(device) under the server's lock, then lets the server thread look
  // again at what is due (a changed delay, say). Returns what f returns.
  template <class F>
  auto WithDevice(F&& f) {
    struct Rewake {
      SimPtyServer* server;
      ~Rewake() { server->Wake(); }
    } rewake{this};
    std::lock_guard lock(mutex_);
    return f(device_);
  }

 private:
  void Run();
  void Wake();
  int PollTimeoutMs(SimTime now);
  void ReadMaster(bool& watchMaster);
  void WriteDue();
  // Writes what the pty takes of the writes not yet sent, in order.
  void Flush(int fd);
  // Bytes the line may take before the client has read what it holds.
  std::size_t LineRoom() const;
  void CloseMasterNow();

  SimTraceFn trace_;
  std::mutex mutex_;  // guards device_, masterFd_ and the flags below
  std::condition_variable masterClosed_;
  SimDevice device_;
  int masterFd_ = -1;
  int slaveFd_ = -1;  // held, never read, so the master sees no hang-up between clients
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  bool closeMasterRequested_ = false;
  bool stopRequested_ = false;
  bool running_ = false;
  std::string slavePath_;
  // Writes the pty did not take yet, each whole, oldest first; the server
  // thread's alone. A reader slower than the server, or the kernel short of
  // CPU to move the bytes along, must not cost a byte.
  std::deque<Bytes> unsent_;
  std::size_t unsentBytes_ = 0;
  std::thread thread_;
};

}  // namespace tq7sim
