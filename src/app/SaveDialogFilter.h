#pragma once

#include <QString>

// The window has one save dialog for configuration and history files, and
// its filter outlives each use: after a history save the next
// configuration save shows "*.ncf" without its description.
struct SaveDialogFilter {
  QString filter = QStringLiteral("Plik konfiguracji TQ-7 (*.ncf)");
};
