/*
 * Sets or clears modem control lines with ioctl, and takes the refusal of a pseudo-terminal slave
 * as success.
 */
#include "ModemLines.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>

namespace {

// Device majors of pseudo-terminal slaves: Unix98 ptys, then legacy BSD ptys.
constexpr unsigned kUnix98SlaveFirst = 136;
constexpr unsigned kUnix98SlaveLast = 143;
constexpr unsigned kLegacySlave = 3;

// A pty slave is recognised by the major number of its character device; a failed fstat or a file
// that is not a character device counts as no pty.
bool IsPtySlave(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) {
    return false;
  }
  const unsigned device = major(info.st_rdev);
  return (device >= kUnix98SlaveFirst && device <= kUnix98SlaveLast) || device == kLegacySlave;
}

}  // namespace

int SetModemLines(int fd, int lines, bool on) {
  if (::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &lines) == 0) {
    return 0;
  }
  // Saved at once, because the fstat inside IsPtySlave may overwrite errno.
  const int error = errno;
  if ((error == ENOTTY || error == EINVAL) && IsPtySlave(fd)) {
    return 0;
  }
  return error;
}
