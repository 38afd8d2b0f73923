/*
 * Checks the input rules of the typed configuration fields. FindFieldRule looks a rule up by
 * control name. FilterEdit takes a field's text before and after an edit, plus the cursor, and
 * returns the text and cursor it keeps. ApplyLeaveRule rewrites a field's text by the rule's leave
 * kind. Typing is played as one FilterEdit call per key. A paste is one call with the whole new
 * text, so both go through the same filter.
 */
#include <gtest/gtest.h>

#include "config/ConfigFieldRules.h"
#include "link/EConvertError.h"
#include "support/QtPrinters.h"

namespace {

// Looks the rule up by control name and puts the name into the failure message, so a bad name in a
// table shows which row it came from.
const FieldRule& Rule(const char* control) {
  const FieldRule* rule = FindFieldRule(control);
  EXPECT_NE(rule, nullptr) << control;
  return *rule;
}

// Typing one character after another, as a line edit would offer them.
QString Type(const char* control, const QString& start, const QString& keys) {
  // Each key is appended at the end with the cursor after it, and the kept text becomes the start
  // for the next key. A rejected key therefore leaves no trace, and length limits count only kept
  // characters. For example, Edit_pin with "a1+2 " keeps 1 and 2 and drops the letter, the plus
  // and the space, giving "12".
  QString text = start;
  for (QChar key : keys) {
    const QString after = text + key;
    text = FilterEdit(text, after, int(after.size()), Rule(control)).text;
  }
  return text;
}

// Each row types its keys into the start text and expects the kept result. Spaces survive in some
// fields, such as Edit_T1n, where the space on each side of the dropped ñ stays. In other fields
// they go, as in Edit_Out2wyl. EditPotw keeps only the first fifteen of eighteen keys.
TEST(FieldRules, TypedKeysPerField) {
  const struct {
    const char* control;
    const char16_t* start;
    const char16_t* keys;
    const char16_t* after;
  } cases[] = {
      {"Edit_Tel1", u"", u"a1+2 ", u"1+2"},
      {"Edit_Tel8", u"", u"a1+2 ", u"1+2"},
      {"Edit_operator", u"", u"+48x601", u"+48601"},
      {"Edit_pin", u"", u"a1+2 ", u"12"},
      {"Edit_pin", u"", u"123456", u"1234"},
      {"Edit_LimitSMS", u"", u"1a23", u"12"},
      {"IleTest", u"", u"-5", u"5"},
      {"Edit_Out1zal", u"", u"a1+2 ", u"a1+2"},
      {"Edit_Out2wyl", u"", u"Z A Ł", u"ZAŁ"},
      {"Edit_IN1A", u"", u"Drzwi otwarte ąę", u"Drzwi otwarte ąę"},
      {"Edit_T1n", u"", u"zimno ñ 日", u"zimno  "},
      {"JakiStan", u"", u"?xyz!", u"?xyz"},
      {"EditPotw", u"", u"0123456789abcdefgh", u"0123456789abcde"},
      // A value from the device longer than the limit: nothing more goes in.
      {"Edit_Out1zal", u"ABCDEF", u"G", u"ABCDEF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Type(c.control, QString::fromUtf16(c.start), QString::fromUtf16(c.keys)),
              QString::fromUtf16(c.after))
        << c.control << " " << QString::fromUtf16(c.keys).toStdString();
  }
}

// The inserted part is the stretch of the new text that ends at the cursor, as long as the text
// grew. Only that part is filtered, and the cursor moves left by the count of dropped characters.
// For example, "" to "+48 601-000-310" with the cursor at 15 drops one space and two dashes,
// giving 12 characters with the cursor at 12. For Edit_pin, "12" with nine characters pasted in
// front keeps only the first two digits, because the limit is four.
TEST(FieldRules, PastedTextGoesThroughTheSameFilter) {
  const struct {
    const char* control;
    const char16_t* before;
    const char16_t* after;  // the line edit's text after the paste
    int cursor;
    const char16_t* kept;
    int keptCursor;
  } cases[] = {
      {"Edit_Tel1", u"", u"+48 601-000-310", 15, u"+48601000310", 12},
      {"Edit_Tel1", u"+4899", u"+48 601 00099", 11, u"+4860100099", 9},
      {"Edit_pin", u"12", u"ab123456712", 9, u"1212", 2},  // pasted in front: room for two
      {"Edit_pin", u"", u"9876543", 7, u"9876", 4},
      {"Edit_IN1N", u"", u"tab\there\nñ", 10, u"tabhere", 7},
      // Replacing a selection: only the replacement is looked at.
      {"Edit_Out1zal", u"a b", u"a xb", 3, u"a xb", 3},
      {"Edit_Out1zal", u"a b", u"a  b", 2, u"a b", 1},
      // Pasted between equal characters: the cursor tells where.
      {"Edit_Out1zal", u"ab", u"a bab", 3, u"abab", 2},
      // Deleting never adds anything.
      {"Edit_pin", u"1234", u"134", 1, u"134", 1},
  };
  // In the "ab" to "a bab" row, the cursor 3 and a growth of 3 place the insert at "a b". Dropping
  // its space gives "ab" followed by the old "ab", with the cursor at 2.
  for (const auto& c : cases) {
    const FieldEdit edit = FilterEdit(QString::fromUtf16(c.before), QString::fromUtf16(c.after),
                                      c.cursor, Rule(c.control));
    EXPECT_EQ(edit.text, QString::fromUtf16(c.kept)) << c.control << " " << c.cursor;
    EXPECT_EQ(edit.cursor, c.keptCursor) << c.control << " " << c.cursor;
  }
}

// Leave rules fill in defaults. An empty or short PIN becomes 6913, while a full one stays. An
// empty limit becomes 0. A zero or empty time or test count becomes 1, while other numbers stay as
// typed, leading zero included. Fields without a leave rule are not touched.
TEST(FieldRules, LeaveRules) {
  const struct {
    const char* control;
    const char* text;
    const char* after;
  } cases[] = {
      {"Edit_pin", "12", "6913"}, {"Edit_pin", "", "6913"},    {"Edit_pin", "0000", "0000"},
      {"Edit_LimitSMS", "", "0"}, {"Edit_LimitSMS", "0", "0"}, {"Edit_LimitVoice", "", "0"},
      {"Out1Czas", "", "1"},      {"Out1Czas", "00", "1"},     {"Out1Czas", "07", "07"},
      {"Out2Czas", "0", "1"},     {"IleTest", "", "1"},        {"IleTest", "24", "24"},
      {"Edit_Tel1", "", ""},      {"EditPotw", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ApplyLeaveRule(Rule(c.control).leave, c.text), c.after) << c.control << c.text;
  // OneWhenNothing parses the text as a number, so text that is not a number throws the conversion
  // error instead of falling back to 1.
  EXPECT_THROW(ApplyLeaveRule(LeaveRule::OneWhenNothing, "x"), EConvertError);
}

// Exactly 33 controls have a rule. Controls that are only stepped, and the login field, have none.
TEST(FieldRules, EveryTypedFieldHasOneRule) {
  EXPECT_EQ(ConfigFieldRules().size(), 33u);
  EXPECT_EQ(FindFieldRule("Edit_T1Max"), nullptr);  // read-only, stepped only
  EXPECT_EQ(FindFieldRule("Edit_haslo"), nullptr);  // the login's own field
}

}  // namespace
