/*
 * Strictly parses number fields and narrows them to the byte that is stored.
 */
#include "ConfigNumbers.h"

#include "link/EConvertError.h"

int ToInteger(const QString& text) {
  // Leading blanks and a sign are allowed, as the usual conversion does.
  QStringView digits = QStringView(text).trimmed();
  // An empty or all-blank field fails here, as does a trailing blank, though leading blanks are
  // allowed.
  bool ok = !digits.isEmpty() && text.back() != u' ';
  int value = 0;
  if (ok) {
    for (qsizetype i = 0; i < digits.size(); ++i) {
      if (i == 0 && (digits[i] == u'+' || digits[i] == u'-') && digits.size() > 1)
        continue;
      // Only ASCII 0 to 9 pass, and a lone sign fails.
      if (!digits[i].isDigit() || digits[i].unicode() > u'9') {
        ok = false;
        break;
      }
    }
  }
  if (ok)
    value = digits.toInt(&ok, 10);
  if (!ok) {
    throw EConvertError(
        QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
  }
  return value;
}

std::uint8_t ToByte(const QString& text) {
  // Wraps modulo 256: "300" gives 44 and "-1" gives 255.
  return std::uint8_t(unsigned(ToInteger(text)) & 0xFFu);
}
