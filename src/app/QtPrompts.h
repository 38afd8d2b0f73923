/*
 * Qt implementation of IPrompts; each dialog is parented to the widget set through SetParent, or
 * to none until then.
 */
#pragma once

#include <QPointer>
#include <QWidget>

#include "link/Prompts.h"

// The program's prompts: Qt's message boxes and dialogs over the main window.
class QtPrompts : public IPrompts {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }

  void Beep() override;
  void ShowError(const QString& text) override;
  void ShowInformation(const QString& text) override;
  void ShowMessage(const QString& text) override;
  bool AskWarning(const QString& text) override;
  void ShowWarning(const QString& text) override;

  QString AskOpenFileName(const QStringList& filters, const QString& folder) override;
  QString AskSaveFileName(const QStringList& filters, const QString& defaultSuffix,
                          const QString& folder) override;
  bool AskPrinter(QPrinter& printer) override;

 private:
  // The guarded pointer goes null when its widget is destroyed, so later prompts open without a
  // parent instead of using a deleted one.
  QPointer<QWidget> parent_;
};
