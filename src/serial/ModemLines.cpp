#include "ModemLines.h"

#include <sys/ioctl.h>

#include <cerrno>

int SetModemLines(int fd, int lines, bool on) {
  if (::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &lines) == 0) {
    return 0;
  }
  const int error = errno;
  return (error == ENOTTY || error == EINVAL) ? 0 : error;
}
