#include "SaveWhole.h"

#include <QSaveFile>

namespace {

// The reason is taken before the cancel, which puts its own in its place.
SaveOutcome Cancelled(QSaveFile& file, SaveOutcome::Failure failure) {
  SaveOutcome outcome{failure, file.errorString()};
  file.cancelWriting();
  return outcome;
}

}  // namespace

SaveOutcome SaveWhole(const QString& path, const QByteArray& bytes,
                      std::optional<QFileDevice::Permissions> permissions) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return {SaveOutcome::NotCreated, file.errorString()};
  if (permissions && !file.setPermissions(*permissions))
    return Cancelled(file, SaveOutcome::NotCreated);
  // Flushed here: a commit does not notice when the last buffered bytes
  // fail to reach the disk (a full one), and would rename a cut file into
  // place of the older one.
  if (file.write(bytes) != bytes.size() || !file.flush())
    return Cancelled(file, SaveOutcome::NotWritten);
  if (!file.commit())
    return {SaveOutcome::NotWritten, file.errorString()};
  return {};
}
