#include "PtyPair.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

PtyPair::PtyPair() {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  slavePath_ = QString::fromLocal8Bit(::ptsname(master_));
  slaveKeeper_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios raw{};
  ::tcgetattr(slaveKeeper_, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(slaveKeeper_, TCSANOW, &raw);
}

PtyPair::~PtyPair() {
  CloseMaster();
  if (slaveKeeper_ >= 0)
    ::close(slaveKeeper_);
}

void PtyPair::Write(const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
    if (n <= 0)
      throw std::runtime_error("pty write failed");
    done += n;
  }
}

QByteArray PtyPair::Read(int waitMs) {
  QByteArray out;
  pollfd p{master_, POLLIN, 0};
  while (::poll(&p, 1, out.isEmpty() ? waitMs : 20) > 0 && (p.revents & POLLIN)) {
    char buffer[512];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0)
      break;
    out.append(buffer, n);
  }
  return out;
}

void PtyPair::CloseMaster() {
  if (master_ >= 0)
    ::close(master_);
  master_ = -1;
}
