/*
 * Converts each LF to CR LF, then encodes the text in Windows-1250 through Cp1250.
 */
#include "HistoryFile.h"

#include <QString>

#include "link/Cp1250.h"

namespace HistoryFile {

QByteArray Bytes(QStringView plainText) {
  QString text = plainText.toString();
  text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return Cp1250::Encode(text);
}

}  // namespace HistoryFile
