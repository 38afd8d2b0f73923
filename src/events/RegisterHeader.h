#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// The register header that opens a download: the register's length in
// bytes, eight a record.
struct RegisterHeader {
  // 4095 records of 8 bytes; a longer register shows as this many.
  static constexpr int MostBytes = 32760;
  static constexpr int Size = 2;

  int length = 0;  // R, 0..65535

  // Nothing for a payload shorter than two bytes; extra bytes are ignored.
  static std::optional<RegisterHeader> Decode(QByteArrayView payload);

  // The gauge's maximum: R, at most 32760.
  int GaugeMaximum() const;
  // " 12 zdarzeń w pamięci"; " 4095 zdarzeń w pamięci" above 32760 bytes.
  QString CountLine() const;

  // " Wydruk zdarzeń z dnia :  2024-03-05"
  static QString DateLine(QDate today);
  // " Godzina wydruku zdarzeń : 14:07:09"
  static QString TimeLine(QTime now);
  // A blank and 73 asterisks.
  static QString SeparatorLine();
};
