/*
 * PrintTo overloads that gtest uses in failure messages: a QString in quotes, a list joined by " |
 * " in brackets, and bytes as unsigned decimals, so a byte 0xFF shows as "{ 255 }".
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable test failures for Qt's strings.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
  *os << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
  *os << '{';
  for (char b : bytes)
    *os << ' ' << int(static_cast<unsigned char>(b));
  *os << " }";
}
