#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The device's and the files' code page. Every byte value decodes to one
// character and encodes back to the same byte.
namespace Cp1250 {

QString Decode(QByteArrayView bytes);
// One byte a character; a character the code page cannot hold becomes "?".
QByteArray Encode(QStringView text);
bool CanHold(QChar c);
// The text without the characters the code page cannot hold.
QString Filter(QStringView text);

}  // namespace Cp1250
