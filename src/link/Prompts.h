#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

// Every message box, beep, file dialog and printer dialog goes through here,
// so tests can answer them.
class IPrompts {
 public:
  virtual ~IPrompts() = default;

  virtual void Beep() = 0;
  virtual void ShowError(const QString& text) = 0;        // error icon, OK
  virtual void ShowInformation(const QString& text) = 0;  // information icon, OK
  virtual void ShowMessage(const QString& text) = 0;      // no icon, OK
  virtual bool AskWarning(const QString& text) = 0;       // warning icon, Yes/No
  virtual void ShowWarning(const QString& text) = 0;      // warning icon, OK

  // File dialogs: filters as "Description (*.ext)"; the chosen path, or an
  // empty text when the user cancelled. The save dialog adds the default
  // suffix to a name typed without one.
  virtual QString AskOpenFileName(const QStringList& filters, const QString& folder) = 0;
  virtual QString AskSaveFileName(const QStringList& filters, const QString& defaultSuffix,
                                  const QString& folder) = 0;
  // The printer set-up dialog on this printer; false when cancelled.
  virtual bool AskPrinter(QPrinter& printer) = 0;
};
