#pragma once

#include <QPointer>
#include <QWidget>

#include "link/Prompts.h"

// The program's prompts: Qt's message boxes over the main window.
class QtPrompts : public IPrompts {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }

  void Beep() override;
  void ShowError(const QString& text) override;
  void ShowInformation(const QString& text) override;
  void ShowMessage(const QString& text) override;
  bool AskWarning(const QString& text) override;

 private:
  QPointer<QWidget> parent_;
};
