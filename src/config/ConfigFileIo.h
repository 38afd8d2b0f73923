#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Files are read and written whole, within one operation.

// Writes the bytes to a temporary file in the target's folder and renames it
// over the target, so a failure leaves an older file as it was. Throws
// std::runtime_error, with the reason, when the file cannot be written.
void WriteFileWhole(const QString& path, const QByteArray& bytes,
                    QFileDevice::Permissions permissions);

// At most `limit` bytes from the start of the file; a longer file gives
// `limit` bytes, so the caller can tell it is too long without holding it
// all. Throws std::runtime_error when the file cannot be opened or read.
QByteArray ReadFileStart(const QString& path, qint64 limit);
