/*
 * Implements PtyPair: the constructor opens a master, unlocks it, puts it in raw mode and opens
 * one slave descriptor, and each failing call throws runtime_error carrying errno. WriteMaster and
 * ReadMaster move bytes on the master, CloseMaster hangs the line up, and the two slave queries
 * read the terminal state that the port under test leaves behind.
 */
#include "PtyPair.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace {

// errno is read while the message is built, so Fail must be called right after the failing call.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + " failed, errno " + std::to_string(errno));
}

}  // namespace

PtyPair::PtyPair() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) {
    Fail("posix_openpt");
  }
  // The slave cannot be opened until the master is granted and unlocked.
  if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
    Fail("grantpt/unlockpt");
  }
  char name[128];
  if (ptsname_r(master_, name, sizeof name) != 0) {
    Fail("ptsname");
  }
  slavePath_ = QString::fromLocal8Bit(name);
  termios t{};
  if (tcgetattr(master_, &t) != 0) {
    Fail("tcgetattr");
  }
  // Raw mode on the master lets bytes written by either side arrive unchanged.
  cfmakeraw(&t);
  if (tcsetattr(master_, TCSANOW, &t) != 0) {
    Fail("tcsetattr");
  }
  // O_NONBLOCK keeps the open from waiting on the line.
  slave_ = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (slave_ < 0) {
    Fail("open slave");
  }
}

PtyPair::~PtyPair() {
  if (slave_ >= 0) {
    close(slave_);
  }
  CloseMaster();
}

void PtyPair::WriteMaster(const QByteArray& bytes) const {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(master_, bytes.constData() + done, bytes.size() - done);
    // An interrupted write is retried, and after a short write the loop resumes from done.
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      Fail("write master");
    }
    done += n;
  }
}

QByteArray PtyPair::ReadMaster(int count, std::chrono::milliseconds limit) const {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + limit;
  QByteArray got;
  while (got.size() < count) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      break;
    }
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) {
      continue;
    }
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      got.append(buffer, n);
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      break;
    }
  }
  return got;
}

void PtyPair::CloseMaster() {
  if (master_ >= 0) {
    close(master_);
    // Reset to -1 so the destructor does not close it again after an explicit CloseMaster.
    master_ = -1;
  }
}

termios PtyPair::SlaveSettings() const {
  termios t{};
  if (tcgetattr(slave_, &t) != 0) {
    Fail("tcgetattr slave");
  }
  return t;
}

bool PtyPair::SlaveExclusive() const {
  int exclusive = 0;
  // TIOCGEXCL reports whether the terminal is in exclusive mode.
  if (ioctl(slave_, TIOCGEXCL, &exclusive) != 0) {
    Fail("TIOCGEXCL");
  }
  return exclusive != 0;
}
