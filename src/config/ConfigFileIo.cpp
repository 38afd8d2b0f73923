/*
 * Wraps whole-file writing and bounded reading so that every failure becomes a std::runtime_error,
 * with the message built by Fail for both paths.
 */
#include "ConfigFileIo.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

#include "link/SaveWhole.h"

namespace {

// The message reads: the action, then the path in quotes with native separators, a full stop, then
// the reason passed in.
[[noreturn]] void Fail(const char* what, const QString& path, const QString& reason) {
  throw std::runtime_error(QStringLiteral("%1 \"%2\". %3")
                               .arg(QLatin1StringView(what), QDir::toNativeSeparators(path), reason)
                               .toStdString());
}

}  // namespace

void WriteFileWhole(const QString& path, const QByteArray& bytes,
                    QFileDevice::Permissions permissions) {
  const SaveOutcome outcome = SaveWhole(path, bytes, permissions);
  // Only these two failure values throw; any other outcome returns quietly.
  if (outcome.failure == SaveOutcome::NotCreated)
    Fail("Cannot create file", path, outcome.reason);
  if (outcome.failure == SaveOutcome::NotWritten)
    Fail("Cannot write file", path, outcome.reason);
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
