/*
 * Builds one trace line: the prefix, then each byte as an unsigned decimal followed by a space.
 */
#include "TraceLine.h"

namespace TraceLine {

QString Format(const QString& prefix, QByteArrayView bytes) {
  QString line = prefix;
  line.reserve(prefix.size() + bytes.size() * 4);
  for (char b : bytes) {
    line += QString::number(static_cast<unsigned char>(b));
    line += QLatin1Char(' ');
  }
  return line;
}

}  // namespace TraceLine
