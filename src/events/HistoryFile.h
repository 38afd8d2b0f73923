#pragma once

#include <QByteArray>
#include <QStringView>

// The bytes of a saved history: the pane's plain text in Windows-1250, its
// lines separated by CR LF, with no line end added after the last.
namespace HistoryFile {
QByteArray Bytes(QStringView plainText);
}
