#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

#include "ConfigValues.h"

// The configuration file: the signature "tcf", the fields one after another
// (texts with a length byte before them, numbers as single bytes) and the
// XOR of all bytes before it at the end.

inline constexpr char kConfigFileSignature[] = "tcf";
inline constexpr qsizetype kConfigFileMaxSize = 65536;

struct ConfigFileContent {
  QString password;  // the login password field
  ConfigValues values;
};

// The whole file, checksum included. Throws EConvertError when a number
// field does not hold a number.
QByteArray BuildConfigFileImage(const ConfigFileContent& content);

// The fields of a file that has passed the signature and checksum checks.
// Nothing when a field would run past the data (the checksum byte is not
// data); bytes after the last field are ignored.
std::optional<ConfigFileContent> ParseConfigFileImage(QByteArrayView file);
