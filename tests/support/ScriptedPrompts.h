#pragma once

#include <QString>
#include <QStringList>

#include <deque>

#include "link/Prompts.h"

// Answers every prompt without a dialog and records what was shown, in order,
// as "beep", "error: ...", "information: ...", "message: ...", "warning: ...".
class ScriptedPrompts : public IPrompts {
 public:
  QStringList shown;
  std::deque<bool> warningAnswers;  // answered in order; No when empty

  void Beep() override { shown << QStringLiteral("beep"); }
  void ShowError(const QString& text) override { shown << QStringLiteral("error: ") + text; }
  void ShowInformation(const QString& text) override {
    shown << QStringLiteral("information: ") + text;
  }
  void ShowMessage(const QString& text) override { shown << QStringLiteral("message: ") + text; }
  bool AskWarning(const QString& text) override {
    shown << QStringLiteral("warning: ") + text;
    if (warningAnswers.empty())
      return false;
    const bool answer = warningAnswers.front();
    warningAnswers.pop_front();
    return answer;
  }
};
