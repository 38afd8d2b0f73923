/*
 * Checks a configuration file's size, its leading signature and its trailing XOR checksum,
 * reporting each failure through IPrompts.
 */
#include "ConfigFileCheck.h"

#include <QString>

#include "link/Prompts.h"

quint8 XorOf(QByteArrayView bytes) {
  // An empty view gives 0.
  quint8 sum = 0;
  for (char b : bytes)
    sum ^= quint8(b);
  return sum;
}

bool CheckConfigFile(QByteArrayView file, QByteArrayView signature, qsizetype maxSize,
                     IPrompts& prompts) {
  const QString badFormat = QStringLiteral("Zly format pliku");
  // Signature, at least one byte of content, checksum.
  const qsizetype shortest = signature.size() + 2;
  // A file that is too short or too long stops here, since the slices below need the whole
  // signature and a checksum byte.
  if (file.size() < shortest || file.size() > maxSize) {
    prompts.ShowError(badFormat);
    return false;
  }
  bool passed = true;
  if (file.first(signature.size()) != signature) {
    prompts.ShowError(badFormat);
    passed = false;
  }
  if (XorOf(file.first(file.size() - 1)) != quint8(file.back())) {
    prompts.Beep();
    prompts.ShowError(QStringLiteral("Bląd CRC pliku konfiguracji"));
    passed = false;
  }
  return passed;
}
