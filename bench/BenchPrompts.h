#pragma once

#include <QPrinter>
#include <QStringList>

#include "link/Prompts.h"

// Answers every dialog at once, as a patient technician would: OK, Yes, the
// file named beforehand. Keeps what was shown, so a run can tell a failure.
class BenchPrompts : public IPrompts {
 public:
  QStringList shown;
  QString fileAnswer;

  void Beep() override {}
  void ShowError(const QString& text) override { shown << QStringLiteral("error: ") + text; }
  void ShowInformation(const QString& text) override {
    shown << QStringLiteral("information: ") + text;
  }
  void ShowMessage(const QString& text) override { shown << QStringLiteral("message: ") + text; }
  bool AskWarning(const QString& text) override {
    shown << QStringLiteral("warning: ") + text;
    return true;
  }
  void ShowWarning(const QString& text) override { shown << QStringLiteral("warning: ") + text; }
  QString AskOpenFileName(const QStringList&, const QString&) override { return fileAnswer; }
  QString AskSaveFileName(const QStringList&, const QString&, const QString&) override {
    return fileAnswer;
  }
  bool AskPrinter(QPrinter&) override { return false; }
};
