#include "ConfigFileIo.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace {

[[noreturn]] void Fail(const char* what, const QString& path, const QString& reason) {
  throw std::runtime_error(QStringLiteral("%1 \"%2\". %3")
                               .arg(QLatin1StringView(what), QDir::toNativeSeparators(path), reason)
                               .toStdString());
}

}  // namespace

void WriteFileWhole(const QString& path, const QByteArray& bytes,
                    QFileDevice::Permissions permissions) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    Fail("Cannot create file", path, file.errorString());
  // The temporary file gets the final permissions before any byte is in it.
  if (!file.setPermissions(permissions))
    Fail("Cannot create file", path, file.errorString());
  // Flushed here: a commit does not notice when the last buffered bytes
  // fail to reach the disk (a full one), and would rename a cut file into
  // place of the older one.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    Fail("Cannot write file", path, reason);
  }
  if (!file.commit())
    Fail("Cannot write file", path, file.errorString());
}

QByteArray ReadFileStart(const QString& path, qint64 limit) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    Fail("Cannot open file", path, file.errorString());
  QByteArray bytes = file.read(limit);
  if (file.error() != QFileDevice::NoError)
    Fail("Cannot read file", path, file.errorString());
  return bytes;
}
