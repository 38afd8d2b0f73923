#include "PortWatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <array>
#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t kEntryEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

// The folder itself when it exists, else the nearest one above it.
QString NearestExisting(const QString& folder) {
  QString path = QDir::cleanPath(folder);
  while (!QFileInfo(path).isDir()) {
    const QString up = QFileInfo(path).path();
    if (up == path)
      return {};
    path = up;
  }
  return path;
}

}  // namespace

PortWatcher::PortWatcher(QStringList folders, QObject* parent) : QObject(parent) {
  for (const QString& folder : folders)
    folders_.append(QDir::cleanPath(folder));
  if (folders_.isEmpty())
    return;
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0)
    return;  // no watching: the port list is still refreshed by hand
  auto* notifier = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, &PortWatcher::Read);
  Arm();
}

PortWatcher::~PortWatcher() {
  if (fd_ >= 0)
    ::close(fd_);
}

void PortWatcher::Arm() {
  for (auto it = watched_.cbegin(); it != watched_.cend(); ++it)
    ::inotify_rm_watch(fd_, it.key());
  watched_.clear();
  for (const QString& folder : folders_) {
    const QString existing = NearestExisting(folder);
    if (existing.isEmpty())
      continue;
    const int wd = ::inotify_add_watch(fd_, QFile::encodeName(existing).constData(), kEntryEvents);
    if (wd >= 0)
      watched_.insert(wd, existing);
  }
}

void PortWatcher::Read() {
  alignas(inotify_event) std::array<char, 4096> buffer;
  bool changed = false;
  bool rearm = false;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
    if (got <= 0)
      break;
    for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= got;) {
      inotify_event event;
      std::memcpy(&event, buffer.data() + at, sizeof event);
      at += ssize_t(sizeof(inotify_event)) + event.len;
      // Watches this object dropped itself still report their end; taken
      // for a change, they would set the watch up anew without end.
      const auto watch = watched_.constFind(event.wd);
      if (watch == watched_.cend())
        continue;
      changed = true;
      // A folder came or went above or at a watched place: watch anew.
      const bool target = folders_.contains(watch.value());
      if (!target || (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)))
        rearm = true;
    }
  }
  if (rearm)
    Arm();
  if (changed)
    emit Changed();
}
