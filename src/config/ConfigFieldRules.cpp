/*
 * Holds the input rules of the configuration's edit fields and applies them as the user types and
 * when a field is left. FilterEdit works out which characters an edit inserted by comparing the
 * old and new text around the cursor. It drops those that AcceptsCharacter refuses and cuts the
 * rest to the rule's limit. ApplyLeaveRule then repairs the finished text.
 */
#include "ConfigFieldRules.h"

#include <algorithm>

#include "ConfigNumbers.h"
#include "link/Cp1250.h"

namespace {

using enum Accepts;
using enum LeaveRule;

constexpr int kPinLength = 4;
constexpr int kPhoneLimit = 13;
constexpr int kNumberLimit = 2;
constexpr int kEventTextLimit = 30;
constexpr int kSmsTextLimit = 15;
constexpr int kShortTextLimit = 4;

// Looked up by control name through FindFieldRule; a control without an entry has no rule.
constexpr FieldRule kRules[] = {
    {"Edit_pin", kPinLength, Digits, Pin},
    {"Edit_operator", kPhoneLimit, PlusDigits, None},
    {"Edit_Tel1", kPhoneLimit, PlusDigits, None},
    {"Edit_Tel2", kPhoneLimit, PlusDigits, None},
    {"Edit_Tel3", kPhoneLimit, PlusDigits, None},
    {"Edit_Tel4", kPhoneLimit, PlusDigits, None},
    {"Edit_Tel5", kPhoneLimit, PlusDigits, None},
    {"Edit_Tel6", kPhoneLimit, PlusDigits, None},
    {"Edit_Tel7", kPhoneLimit, PlusDigits, None},
    {"Edit_Tel8", kPhoneLimit, PlusDigits, None},
    {"Edit_LimitSMS", kNumberLimit, Digits, ZeroWhenEmpty},
    {"Edit_LimitVoice", kNumberLimit, Digits, ZeroWhenEmpty},
    {"Out1Czas", kNumberLimit, Digits, OneWhenNothing},
    {"Out2Czas", kNumberLimit, Digits, OneWhenNothing},
    {"IleTest", kNumberLimit, Digits, OneWhenNothing},
    {"Edit_Out1zal", kShortTextLimit, NoSpace, None},
    {"Edit_Out1wyl", kShortTextLimit, NoSpace, None},
    {"Edit_Out2zal", kShortTextLimit, NoSpace, None},
    {"Edit_Out2wyl", kShortTextLimit, NoSpace, None},
    {"Edit_IN1A", kEventTextLimit, Any, None},
    {"Edit_IN2A", kEventTextLimit, Any, None},
    {"Edit_IN1N", kEventTextLimit, Any, None},
    {"Edit_IN2N", kEventTextLimit, Any, None},
    {"Edit_ACa", kEventTextLimit, Any, None},
    {"Edit_ACn", kEventTextLimit, Any, None},
    {"Edit_DCa", kEventTextLimit, Any, None},
    {"Edit_DCn", kEventTextLimit, Any, None},
    {"Edit_T1a", kEventTextLimit, Any, None},
    {"Edit_T1ok", kEventTextLimit, Any, None},
    {"Edit_T1n", kEventTextLimit, Any, None},
    {"EditPotw", kSmsTextLimit, Any, None},
    {"EditAutotest", kSmsTextLimit, Any, None},
    {"JakiStan", kShortTextLimit, Any, None},
};

// Matches the SimPin default text in the catalogue.
const QString kDefaultPin = QStringLiteral("6913");

// CommonPrefix and CommonSuffix count equal characters from the front or from the back, never more
// than the shorter string's length.
qsizetype CommonPrefix(QStringView a, QStringView b) {
  const qsizetype n = std::min(a.size(), b.size());
  qsizetype i = 0;
  while (i < n && a[i] == b[i])
    ++i;
  return i;
}

qsizetype CommonSuffix(QStringView a, QStringView b) {
  const qsizetype n = std::min(a.size(), b.size());
  qsizetype i = 0;
  while (i < n && a[a.size() - 1 - i] == b[b.size() - 1 - i])
    ++i;
  return i;
}

}  // namespace

std::span<const FieldRule> ConfigFieldRules() {
  return kRules;
}

const FieldRule* FindFieldRule(std::string_view control) {
  const auto it = std::ranges::find(kRules, control, &FieldRule::control);
  return it == std::end(kRules) ? nullptr : &*it;
}

bool AcceptsCharacter(Accepts accepts, QChar c) {
  if (c.category() == QChar::Other_Control || !Cp1250::CanHold(c))
    return false;
  switch (accepts) {
    case Digits:
      return c >= u'0' && c <= u'9';
    case PlusDigits:
      return c == u'+' || (c >= u'0' && c <= u'9');
    case NoSpace:
      return c != u' ';
    case Any:
      return true;
  }
  return false;
}

FieldEdit FilterEdit(const QString& before, const QString& after, int cursor,
                     const FieldRule& rule) {
  cursor = std::clamp(cursor, 0, int(after.size()));
  // The kept tail is what stands behind the cursor, when it matches the old
  // text's tail; otherwise the longest common tail.
  qsizetype tail = after.size() - cursor;
  // The length check keeps the tail within the old text before the two ends are compared.
  if (tail > before.size() || QStringView(after).right(tail) != QStringView(before).right(tail)) {
    tail = CommonSuffix(before, after);
  }
  // With before 123, after 12a3 and the cursor at 3, the tail is 1 (3 matches 3), head is the
  // common start of 12 and 12a, which is 2, and the inserted text is a.
  const qsizetype head = CommonPrefix(QStringView(before).first(before.size() - tail),
                                      QStringView(after).first(after.size() - tail));
  const QStringView inserted = QStringView(after).mid(head, after.size() - tail - head);

  QString kept;
  for (QChar c : inserted) {
    if (AcceptsCharacter(rule.accepts, c))
      kept.append(c);
  }
  // Room left for inserted characters, never below 0 even when head and tail already exceed the
  // limit: with before 691, a paste of 2345 at the end and a limit of 4, only 2 is kept, giving
  // 6912 with the cursor at 4.
  const qsizetype room = std::max<qsizetype>(0, rule.limit - (head + tail));
  kept.truncate(room);
  // When nothing was dropped or cut, the user's text and cursor stand unchanged; in the 12a3
  // example under Digits, the a is dropped, giving 123 with the cursor at 2.
  if (kept.size() == inserted.size())
    return {after, cursor};
  const QString text = after.first(head) + kept + after.last(tail);
  return {text, int(head + kept.size())};
}

QString ApplyLeaveRule(LeaveRule rule, const QString& text) {
  switch (rule) {
    case None:
      return text;
    case Pin:
      // Shorter PINs, the empty one included, fall back to the default.
      return text.size() < kPinLength ? kDefaultPin : text;
    case ZeroWhenEmpty:
      return text.isEmpty() ? QStringLiteral("0") : text;
    case OneWhenNothing: {
      const QString repaired = text.isEmpty() ? QStringLiteral("1") : text;
      // Both an empty field and one whose value is 0, such as 00, end up as 1.
      return ToInteger(repaired) == 0 ? QStringLiteral("1") : repaired;
    }
  }
  return text;
}
