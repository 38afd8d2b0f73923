/*
 * A prompt sink for fuzz runs that ignores every message and declines every question: warnings
 * answer false, file dialogs return an empty name, and printing is refused.
 */
#pragma once

#include "link/Prompts.h"

// Answers nothing and shows nothing.
class NoPrompts : public IPrompts {
 public:
  void Beep() override {}
  void ShowError(const QString&) override {}
  void ShowInformation(const QString&) override {}
  void ShowMessage(const QString&) override {}
  bool AskWarning(const QString&) override { return false; }
  void ShowWarning(const QString&) override {}
  QString AskOpenFileName(const QStringList&, const QString&) override { return {}; }
  QString AskSaveFileName(const QStringList&, const QString&, const QString&) override {
    return {};
  }
  bool AskPrinter(QPrinter&) override { return false; }
};
