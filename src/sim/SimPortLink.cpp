#include "SimPortLink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace tq7sim {
namespace {

namespace fs = std::filesystem;

constexpr int kMostNames = 99;

[[noreturn]] void ThrowErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

std::string OctalMode(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// The fallback lives in the shared /tmp, so a folder that someone else
// created or opened up there in our name is refused rather than used: a link
// planted in it could lead the configurator to their pty, and with it the
// password at the next login.
void EnsurePrivateFolder(const fs::path& folder) {
  if (::mkdir(folder.c_str(), 0700) < 0 && errno != EEXIST) {
    ThrowErrno("cannot create " + folder.string());
  }
  struct stat info {};
  if (::lstat(folder.c_str(), &info) < 0) {
    ThrowErrno("cannot inspect " + folder.string());
  }
  if (!S_ISDIR(info.st_mode)) {
    throw std::runtime_error(folder.string() + " is not a folder (a symbolic link or a file)");
  }
  if (info.st_uid != ::getuid()) {
    throw std::runtime_error(folder.string() + " belongs to another user");
  }
  if ((info.st_mode & 077) != 0) {
    throw std::runtime_error(folder.string() + " is open to other users (mode " +
                             OctalMode(info.st_mode) + "); remove it or make it private (0700)");
  }
}

// Another running simulator holds the name while it holds this lock; a lock
// ends with its process, so a crashed simulator never keeps a name.
int TryLockName(const fs::path& lockFile) {
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    ThrowErrno("cannot open " + lockFile.string());
  }
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (::fcntl(fd, F_SETLK, &lock) < 0) {
    const int error = errno;
    ::close(fd);
    if (error == EACCES || error == EAGAIN) {
      return -1;
    }
    errno = error;
    ThrowErrno("cannot lock " + lockFile.string());
  }
  return fd;
}

}  // namespace

fs::path SimTq7Folder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') {
    return fs::path(runtime) / "tq7";
  }
  return fs::path("/tmp") / ("tq7-" + std::to_string(::getuid()));
}

fs::path SimPortsFolder(const fs::path& tq7Folder) {
  return tq7Folder / "ports";
}

SimPortLink SimPortLink::Publish(const fs::path& tq7Folder, const std::string& name,
                                 const std::string& target) {
  const fs::path ports = SimPortsFolder(tq7Folder);
  const fs::path locks = tq7Folder / "locks";
  EnsurePrivateFolder(tq7Folder);
  EnsurePrivateFolder(ports);
  EnsurePrivateFolder(locks);

  for (int n = 1; n <= kMostNames; ++n) {
    const std::string candidate = n == 1 ? name : name + "-" + std::to_string(n);
    const int lockFd = TryLockName(locks / (candidate + ".lock"));
    if (lockFd < 0) {
      continue;
    }
    // The name is ours, so any link standing there is stale. Build the link
    // beside the ports folder and rename it in, so the port list never sees
    // a half-made or missing entry.
    const fs::path link = ports / candidate;
    const fs::path temporary = tq7Folder / (".link-" + std::to_string(::getpid()));
    ::unlink(temporary.c_str());
    if (::symlink(target.c_str(), temporary.c_str()) < 0 ||
        ::rename(temporary.c_str(), link.c_str()) < 0) {
      const int error = errno;
      ::unlink(temporary.c_str());
      ::close(lockFd);
      errno = error;
      ThrowErrno("cannot publish " + link.string());
    }
    return SimPortLink(link, target, lockFd);
  }
  throw std::runtime_error("no free port name for " + name + " in " + ports.string());
}

SimPortLink::SimPortLink(fs::path link, std::string target, int lockFd)
    : link_(std::move(link)), target_(std::move(target)), lockFd_(lockFd) {}

SimPortLink::SimPortLink(SimPortLink&& other) noexcept
    : link_(std::move(other.link_)),
      target_(std::move(other.target_)),
      lockFd_(std::exchange(other.lockFd_, -1)) {}

SimPortLink::~SimPortLink() {
  if (lockFd_ < 0) {
    return;
  }
  std::error_code error;
  if (fs::read_symlink(link_, error) == fs::path(target_) && !error) {
    ::unlink(link_.c_str());
  }
  ::close(lockFd_);
}

}  // namespace tq7sim
