#pragma once

#include <QFile>
#include <QString>

#include <sys/fsuid.h>
#include <unistd.h>

// A folder this thread may not write into, also when the tests run as root:
// its file access then goes through another user.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const QString& folder) : folder_(folder) {
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (::geteuid() == 0) {
      ::setfsuid(kNobody);
      asOther_ = ::setfsuid(kNobody) == kNobody;
    }
  }
  ~ReadOnlyFolder() {
    if (asOther_)
      ::setfsuid(0);
    QFile::setPermissions(folder_,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
  QString folder_;
  bool asOther_ = false;
};
