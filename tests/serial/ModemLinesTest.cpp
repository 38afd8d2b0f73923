/*
 * Checks what SetModemLines returns for different kinds of descriptors. A pseudo-terminal has no
 * DTR or RTS lines, yet it still reports 0. A descriptor that is not a terminal reports ENOTTY,
 * and -1 reports EBADF. Descriptor opens a path and closes it when it goes out of scope, so each
 * device in the loop is released before the next is opened.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QTemporaryFile>

#include <cerrno>

#include "ModemLines.h"
#include "support/PtyPair.h"

namespace {

class Descriptor {
 public:
  // O_NOCTTY stops the opened device from becoming the process's controlling terminal. If open
  // fails, fd_ holds -1, which Get passes on and the destructor skips.
  explicit Descriptor(const char* path) : fd_(::open(path, O_RDWR | O_NOCTTY | O_CLOEXEC)) {}
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  // Copying is deleted so that exactly one object closes the descriptor.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Both on and off, and each line alone or both together, must succeed.
TEST(ModemLines, PtyHasNoLinesButRefusesNothing) {
  PtyPair pty;
  for (const bool on : {true, false}) {
    EXPECT_EQ(SetModemLines(pty.Slave(), TIOCM_DTR, on), 0);
    EXPECT_EQ(SetModemLines(pty.Slave(), TIOCM_RTS, on), 0);
    EXPECT_EQ(SetModemLines(pty.Slave(), TIOCM_DTR | TIOCM_RTS, on), 0);
  }
}

// Anything else that cannot set the lines says so: a real port that refuses
// DTR/RTS must not look as if it had raised them.
TEST(ModemLines, OtherDevicesReportTheRefusal) {
  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  const QByteArray filePath = file.fileName().toLocal8Bit();
  // /dev/null is a character device and the temporary file is a regular file, and neither is a
  // terminal.
  for (const char* path : {"/dev/null", filePath.constData()}) {
    SCOPED_TRACE(path);
    const Descriptor device(path);
    ASSERT_GE(device.Get(), 0);
    for (const bool on : {true, false}) {
      EXPECT_EQ(SetModemLines(device.Get(), TIOCM_DTR, on), ENOTTY);
      EXPECT_EQ(SetModemLines(device.Get(), TIOCM_RTS, on), ENOTTY);
    }
  }
  // -1 is never an open descriptor.
  EXPECT_EQ(SetModemLines(-1, TIOCM_DTR, true), EBADF);
}

}  // namespace
