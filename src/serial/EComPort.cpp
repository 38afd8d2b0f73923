/*
 * Maps the port's numeric error codes to English texts and builds the exception's message from the
 * code. The system error number is added only when it is positive; both values stay readable from
 * the exception.
 */
#include "EComPort.h"

#include <array>
#include <string_view>

namespace {

// Texts of the port error codes 1..24, in code order.
constexpr std::array<std::string_view, 24> kCodeTexts = {
    "Unable to open com port",
    "WriteFile function failed",
    "ReadFile function failed",
    "Invalid Async parameter",
    "PurgeComm function failed",
    "Unable to get async status",
    "SetCommState function failed",
    "SetCommTimeouts failed",
    "SetupComm function failed",
    "ClearCommError function failed",
    "GetCommModemStatus function failed",
    "EscapeCommFunction function failed",
    "TransmitCommChar function failed",
    "Cannot set property while connected",
    "EnumPorts function failed",
    "Failed to store settings",
    "Failed to load settings",
    "Link (un)registration failed",
    "Cannot change led state if ComPort is selected",
    "Cannot wait for event if event thread is created",
    "WaitForEvent method failed",
    "A component is linked to OnRxBuf event",
    "Registry error",
    "Port Not Open",
};

// Only a positive system error is appended; the default -1 and 0 leave the bare text. Code 2 with
// error 5 gives "WriteFile function failed (Error: 5)".
std::string MessageFor(int code, int systemError) {
  std::string message = EComPort::CodeText(code);
  if (systemError > 0) {
    message += " (Error: " + std::to_string(systemError) + ")";
  }
  return message;
}

}  // namespace

EComPort::EComPort(int code, int systemError)
    : std::runtime_error(MessageFor(code, systemError)), code_(code), systemError_(systemError) {}

// Codes 1 to 24 index the table from 0. Anything else, including 0 and negatives, gives a text
// naming the code, such as "Unknown com port error 30".
std::string EComPort::CodeText(int code) {
  if (code < 1 || code > static_cast<int>(kCodeTexts.size())) {
    return "Unknown com port error " + std::to_string(code);
  }
  return std::string(kCodeTexts[static_cast<size_t>(code - 1)]);
}
