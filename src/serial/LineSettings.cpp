#include "LineSettings.h"

#include <array>
#include <cerrno>
#include <optional>

namespace {

// Indexed by TComPort::TBaudRate. brCustom runs at the custom rate, which
// keeps its default of 9600. Rates without a speed constant are refused.
constexpr std::array<std::optional<speed_t>, 16> kSpeeds = {
    B9600,  // brCustom
    B110,         B300,    B600, B1200, B2400, B4800, B9600,
    std::nullopt,  // 14400
    B19200,       B38400,
    std::nullopt,  // 56000
    B57600,       B115200,
    std::nullopt,  // 128000
    std::nullopt,  // 256000
};

// Indexed by TComPort::TDataBits.
constexpr std::array<tcflag_t, 4> kDataBits = {CS5, CS6, CS7, CS8};

// Indexed by TComPort::TStopBits. The UART gives 1.5 stop bits for CSTOPB
// with five data bits and two otherwise.
constexpr std::array<tcflag_t, 3> kStopBits = {0, CSTOPB, CSTOPB};

// Indexed by TComPort::TParityBits: none, odd, even, mark, space.
constexpr std::array<tcflag_t, 5> kParity = {0, PARENB | PARODD, PARENB, PARENB | PARODD | CMSPAR,
                                             PARENB | CMSPAR};

template <class Table>
bool InRange(const Table& table, int index) {
  return index >= 0 && static_cast<size_t>(index) < table.size();
}

}  // namespace

int MakeRawLine(const LineSettings& settings, termios& t) {
  if (!InRange(kSpeeds, settings.baudRate) || !InRange(kDataBits, settings.dataBits) ||
      !InRange(kStopBits, settings.stopBits) || !InRange(kParity, settings.parity)) {
    return EINVAL;
  }
  const std::optional<speed_t> speed = kSpeeds[static_cast<size_t>(settings.baudRate)];
  if (!speed) {
    return EINVAL;
  }

  cfmakeraw(&t);
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag |= kDataBits[static_cast<size_t>(settings.dataBits)];
  t.c_cflag |= kStopBits[static_cast<size_t>(settings.stopBits)];
  t.c_cflag |= kParity[static_cast<size_t>(settings.parity)];
  // Reads return at once with whatever has arrived.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (cfsetispeed(&t, *speed) != 0 || cfsetospeed(&t, *speed) != 0) {
    return errno;
  }
  return 0;
}
