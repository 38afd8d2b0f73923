#pragma once

#include <QString>

class QPlainTextEdit;
class QPrinter;

namespace HistoryPrint {

inline const QString JobTitle = QStringLiteral("Wydruk historii TQ7");

// Prints the pane's whole text with its colours and font, page after page,
// on each page's whole printable area and nothing else on it. Returns the
// number of pages; a printer that cannot start throws std::runtime_error.
int Print(const QPlainTextEdit& pane, QPrinter& printer);

}  // namespace HistoryPrint
