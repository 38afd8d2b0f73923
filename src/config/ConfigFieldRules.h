#pragma once

#include <QString>

#include <span>
#include <string_view>

// What the configuration's edit fields take and how they repair themselves
// when they are left.

enum class Accepts {
  Digits,      // 0-9
  PlusDigits,  // "+" and 0-9
  NoSpace,     // every character but the space
  Any,
};

enum class LeaveRule {
  None,
  Pin,             // fewer than 4 characters: "6913"
  ZeroWhenEmpty,   // empty: "0"
  OneWhenNothing,  // empty: "1"; then a value of 0: "1"
};

struct FieldRule {
  std::string_view control;
  int limit;  // the most characters the user can type
  Accepts accepts;
  LeaveRule leave;
};

std::span<const FieldRule> ConfigFieldRules();
const FieldRule* FindFieldRule(std::string_view control);

// Whether a typed or pasted character may enter such a field. Only
// characters the device's code page holds ever do, and no control characters.
bool AcceptsCharacter(Accepts accepts, QChar c);

struct FieldEdit {
  QString text;
  int cursor;
};
// An edit of the user's, from `before` to `after` with the cursor behind
// what was inserted: the inserted characters the field does not accept are
// dropped, and the rest is cut where the text would grow past the limit.
FieldEdit FilterEdit(const QString& before, const QString& after, int cursor,
                     const FieldRule& rule);

// The text after leaving the field. Throws EConvertError when a number
// field holds no number.
QString ApplyLeaveRule(LeaveRule rule, const QString& text);
