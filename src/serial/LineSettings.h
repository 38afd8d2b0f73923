#pragma once

#include <termios.h>

// Line settings as the port's enumeration values (baud rate, data bits, stop
// bits, parity, each in the order of the TComPort enumerations).
struct LineSettings {
  int baudRate;
  int dataBits;
  int stopBits;
  int parity;
};

// Turns t into a raw, flow-control-free line with the given settings.
// Returns 0, or EINVAL when the line cannot take a setting (a rate without a
// speed constant, a value outside its enumeration).
int MakeRawLine(const LineSettings& settings, termios& t);
