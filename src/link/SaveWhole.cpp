#include "SaveWhole.h"

#include <QSaveFile>

SaveOutcome SaveWhole(const QString& path, const QByteArray& bytes,
                      std::optional<QFileDevice::Permissions> permissions) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return {SaveOutcome::NotCreated, file.errorString()};
  // An unfinished temporary file goes with the object.
  if (permissions && !file.setPermissions(*permissions))
    return {SaveOutcome::NotCreated, file.errorString()};
  // Flushed here: a commit does not notice when the last buffered bytes
  // fail to reach the disk (a full one), and would rename a cut file into
  // place of the older one.
  if (file.write(bytes) != bytes.size() || !file.flush())
    return {SaveOutcome::NotWritten, file.errorString()};
  if (!file.commit())
    return {SaveOutcome::NotWritten, file.errorString()};
  return {};
}
