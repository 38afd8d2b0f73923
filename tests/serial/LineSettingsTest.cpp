/*
 * Tests MakeRawLine, which fills a termios from LineSettings for a raw serial line and returns 0
 * or EINVAL. Each case starts from a termios with leftover frame, flow-control and input flags
 * set. The checks show that the function clears what the settings do not ask for, always sets
 * CLOCAL and CREAD, and maps each rate to a speed constant for both directions.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "LineSettings.h"
#include "TComPort.h"

namespace {

struct FrameCase {
  TComPort::TDataBits data;
  TComPort::TStopBits stop;
  TComPort::TParityBits parity;
  tcflag_t expected;  // CSIZE, CSTOPB, PARENB, PARODD and CMSPAR bits
};

TEST(LineSettings, CharacterFrameFollowsTheSettings) {
  // Mark and space parity both set PARENB with CMSPAR, and PARODD selects mark. One and a half
  // stop bits come out as CSTOPB.
  const FrameCase cases[] = {
      {TComPort::dbEight, TComPort::sbOneStopBit, TComPort::prNone, CS8},
      {TComPort::dbSeven, TComPort::sbTwoStopBits, TComPort::prEven, CS7 | CSTOPB | PARENB},
      {TComPort::dbSix, TComPort::sbOneStopBit, TComPort::prOdd, CS6 | PARENB | PARODD},
      {TComPort::dbFive, TComPort::sbOne5StopBits, TComPort::prMark,
       CS5 | CSTOPB | PARENB | PARODD | CMSPAR},
      {TComPort::dbEight, TComPort::sbOneStopBit, TComPort::prSpace, CS8 | PARENB | CMSPAR},
  };
  const tcflag_t frameBits = CSIZE | CSTOPB | PARENB | PARODD | CMSPAR;
  for (const FrameCase& c : cases) {
    termios t{};
    t.c_cflag = frameBits | CRTSCTS;  // leftovers that must go
    t.c_iflag = IXON | IXOFF | IXANY | INPCK;
    ASSERT_EQ(MakeRawLine({TComPort::br115200, c.data, c.stop, c.parity}, t), 0);
    EXPECT_EQ(t.c_cflag & frameBits, c.expected) << "data " << c.data << " parity " << c.parity;
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY | INPCK), 0u);
  }
}

TEST(LineSettings, RatesMapToSpeedConstants) {
  // brCustom falls back to 9600. Input and output speed must match.
  const std::pair<TComPort::TBaudRate, speed_t> supported[] = {
      {TComPort::brCustom, B9600}, {TComPort::br110, B110},     {TComPort::br300, B300},
      {TComPort::br600, B600},     {TComPort::br1200, B1200},   {TComPort::br2400, B2400},
      {TComPort::br4800, B4800},   {TComPort::br9600, B9600},   {TComPort::br19200, B19200},
      {TComPort::br38400, B38400}, {TComPort::br57600, B57600}, {TComPort::br115200, B115200},
  };
  for (const auto& [rate, speed] : supported) {
    termios t{};
    ASSERT_EQ(MakeRawLine({rate, TComPort::dbEight, TComPort::sbOneStopBit, TComPort::prNone}, t),
              0);
    EXPECT_EQ(cfgetospeed(&t), speed) << "rate " << rate;
    EXPECT_EQ(cfgetispeed(&t), speed) << "rate " << rate;
  }
}

TEST(LineSettings, ValuesOutsideTheEnumerationsAreRefused) {
  // Each entry puts one field just outside its enumeration: rate -1 or 16, data bits 4 or -1, stop
  // bits 3, or parity 5.
  const LineSettings bad[] = {{-1, 3, 0, 0}, {16, 3, 0, 0}, {13, 4, 0, 0},
                              {13, 3, 3, 0}, {13, 3, 0, 5}, {13, -1, 0, 0}};
  for (const LineSettings& s : bad) {
    termios t{};
    EXPECT_EQ(MakeRawLine(s, t), EINVAL);
  }
}

}  // namespace
