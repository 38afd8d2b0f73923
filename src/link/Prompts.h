#pragma once

#include <QString>

// Every message box and beep goes through here, so tests can answer them.
class IPrompts {
 public:
  virtual ~IPrompts() = default;

  virtual void Beep() = 0;
  virtual void ShowError(const QString& text) = 0;        // error icon, OK
  virtual void ShowInformation(const QString& text) = 0;  // information icon, OK
  virtual void ShowMessage(const QString& text) = 0;      // no icon, OK
  virtual bool AskWarning(const QString& text) = 0;       // warning icon, Yes/No
};
