#pragma once

#include <QByteArrayView>
#include <QtGlobal>

class IPrompts;

// The two checks of a configuration or firmware file: the signature at its
// start and the XOR of all its bytes but the last, which is the last byte.
// Shows "Zly format pliku" for a wrong signature and, with a beep, "Bląd
// CRC pliku konfiguracji" for a wrong checksum, both when both are wrong.
// A file shorter than its signature and one byte of content plus the
// checksum, or longer than maxSize, is refused with "Zly format pliku"
// alone. True only when the file passed.
bool CheckConfigFile(QByteArrayView file, QByteArrayView signature, qsizetype maxSize,
                     IPrompts& prompts);

// The 8-bit XOR of the bytes.
quint8 XorOf(QByteArrayView bytes);
