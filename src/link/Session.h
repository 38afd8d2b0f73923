#pragma once

#include <exception>
#include <functional>

struct SessionFlags;

// The window's states: A disconnected, B connected and logged out, C logged
// in, D downloading the event register.
enum class WindowState { A, B, C, D };

// What the subsystems' controllers may do to the session and the window.
class ISession {
 public:
  virtual ~ISession() = default;

  virtual SessionFlags& Flags() = 0;

  virtual void StatusOn() = 0;
  virtual void StatusOff() = 0;
  virtual void ShowLoggedIn() = 0;
  virtual void ShowLoggedOut() = 0;
  // "POŁĄCZONY" and the controls of an open port.
  virtual void ShowConnected() = 0;
  virtual void Disconnect() = 0;
  virtual void PauseOneSecond() = 0;
  virtual void PauseHalfSecond() = 0;
  virtual void HandleException(std::exception_ptr error) = 0;

  // Enables the controls that log-in and log-out switch as the state's
  // column of the control table says.
  virtual void ShowControls(WindowState state) = 0;

  // Runs a user action; whatever it throws goes to HandleException.
  virtual void Guarded(const std::function<void()>& action) = 0;
  // Runs a user command that talks to the device as one exchange, guarded;
  // refused quietly while another exchange runs, carried out right after a
  // status poll that is waiting for its reply.
  virtual void Command(const std::function<void()>& action) = 0;
  // A command followed, once it has run whole, by a part outside the
  // exchange (a window that starts exchanges of its own). Both are kept
  // by value: carried out after a poll, they outlive the click.
  virtual void CommandThen(const std::function<void()>& action,
                           const std::function<void()>& then) = 0;
};
