#pragma once

#include <stdexcept>
#include <string>

// Failure of the serial port. The message is the code's text, followed by
// " (Error: %d)" when a system error number is known.
class EComPort : public std::runtime_error {
 public:
  EComPort(int code, int systemError = -1);

  int Code() const { return code_; }
  int SystemError() const { return systemError_; }

  static std::string CodeText(int code);

 private:
  int code_;
  int systemError_;
};

// Port error codes; the texts are in EComPort.cpp.
namespace ComError {
inline constexpr int Open = 1;
inline constexpr int Write = 2;
inline constexpr int Read = 3;
inline constexpr int Purge = 5;
inline constexpr int SetState = 7;
inline constexpr int ClearError = 10;
inline constexpr int ModemStatus = 11;
inline constexpr int Escape = 12;
inline constexpr int NotOpen = 24;
}  // namespace ComError
