#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

// How a save of a whole file ended: saved, or where it stopped and why.
struct SaveOutcome {
  enum Failure { None, NotCreated, NotWritten };
  Failure failure = None;
  QString reason;  // the file system's words, when it failed

  bool Saved() const { return failure == None; }
};

// Writes the bytes to a temporary file beside the target and renames it
// over the target, so that a failure leaves an older file as it was. Given
// permissions are the temporary file's before any byte is in it.
SaveOutcome SaveWhole(const QString& path, const QByteArray& bytes,
                      std::optional<QFileDevice::Permissions> permissions = std::nullopt);
