/*
 * Maps bytes to characters and back through a table built once, on first use. The table is filled
 * by decoding all 256 byte values with Qt's windows-1250 decoder. Decode and Encode convert one
 * unit per byte. CanHold and Filter ask whether the reverse map holds a character.
 */
#include "Cp1250.h"

#include <QHash>
#include <QStringDecoder>

#include <array>

namespace Cp1250 {
namespace {

// The 256 characters, by byte value, and the way back, built once.
struct Table {
  std::array<char16_t, 256> chars{};
  QHash<char16_t, char> bytes;

  Table() {
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
      all[i] = char(i);
    QStringDecoder decoder("windows-1250", QStringConverter::Flag::Stateless);
    const QString decoded = decoder.decode(all);
    // Bounding by decoded.size() keeps the index in range if the decoder returns fewer than 256
    // characters.
    for (int i = 0; i < 256 && i < decoded.size(); ++i) {
      chars[std::size_t(i)] = decoded[i].unicode();
      // If two bytes decode to the same character, insert replaces the entry, so the later byte is
      // the one Encode produces.
      bytes.insert(decoded[i].unicode(), char(i));
    }
  }
};

const Table& Codes() {
  static const Table table;
  return table;
}

}  // namespace

QString Decode(QByteArrayView bytes) {
  const Table& table = Codes();
  QString text(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i)
    text[i] = QChar(table.chars[std::uint8_t(bytes[i])]);
  return text;
}

QByteArray Encode(QStringView text) {
  const Table& table = Codes();
  QByteArray bytes(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i)
    bytes[i] = table.bytes.value(text[i].unicode(), '?');
  return bytes;
}

bool CanHold(QChar c) {
  return Codes().bytes.contains(c.unicode());
}

QString Filter(QStringView text) {
  QString kept;
  kept.reserve(text.size());
  for (QChar c : text) {
    if (CanHold(c))
      kept.append(c);
  }
  return kept;
}

}  // namespace Cp1250
