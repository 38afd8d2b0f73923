#pragma once

#include <QPrinter>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

#include "link/Prompts.h"

// Answers every prompt without a dialog and records what was shown, in order,
// as "beep", "error: ...", "information: ...", "message: ...", "warning: ...".
// File and printer dialogs are recorded apart, in `dialogs`.
class ScriptedPrompts : public IPrompts {
 public:
  QStringList shown;
  std::deque<bool> warningAnswers;  // answered in order; No when empty
  // Runs while a box is "open", after it has been recorded: a test can let
  // things happen behind a modal box.
  std::function<void(const QString& entry)> whileShown;

  // "open: <filters> in <folder>", "save: <filters> .<suffix> in <folder>",
  // "printer".
  QStringList dialogs;
  std::deque<QString> fileAnswers;  // answered in order; cancelled when empty
  // When set, the printer dialog is confirmed with PDF output to this file;
  // otherwise it is cancelled.
  QString printToPdf;

  void Beep() override { shown << QStringLiteral("beep"); }
  void ShowError(const QString& text) override { Record(QStringLiteral("error: ") + text); }
  void ShowInformation(const QString& text) override {
    Record(QStringLiteral("information: ") + text);
  }
  void ShowMessage(const QString& text) override { Record(QStringLiteral("message: ") + text); }
  bool AskWarning(const QString& text) override {
    Record(QStringLiteral("warning: ") + text);
    if (warningAnswers.empty())
      return false;
    const bool answer = warningAnswers.front();
    warningAnswers.pop_front();
    return answer;
  }
  void ShowWarning(const QString& text) override { Record(QStringLiteral("warning: ") + text); }

  QString AskOpenFileName(const QStringList& filters, const QString& folder) override {
    dialogs << QStringLiteral("open: %1 in %2").arg(filters.join(u';'), folder);
    return NextFile();
  }
  QString AskSaveFileName(const QStringList& filters, const QString& defaultSuffix,
                          const QString& folder) override {
    dialogs << QStringLiteral("save: %1 .%2 in %3").arg(filters.join(u';'), defaultSuffix, folder);
    return NextFile();
  }
  bool AskPrinter(QPrinter& printer) override {
    dialogs << QStringLiteral("printer");
    if (printToPdf.isEmpty())
      return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printToPdf);
    return true;
  }

 private:
  void Record(const QString& entry) {
    shown << entry;
    if (whileShown)
      whileShown(entry);
  }
  QString NextFile() {
    if (fileAnswers.empty())
      return {};
    QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }
};
