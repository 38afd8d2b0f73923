// The editing rules of the configuration controls, on the real window.
#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>
#include <QtTest/QTest>

#include "ConfigWindowFixture.h"
#include "app/ui/TSpinButton.h"
#include "config/ConfigFieldRules.h"
#include "support/FrameBytes.h"

namespace {

// Fixture over the configuration window. Apply feeds a frame of the given type and payload to the
// link as if the device had sent it, which is how these tests put values and rest colours into
// controls.
class ConfigEditingTest : public ConfigWindow {
 protected:
  void Apply(int type, const QByteArray& payload) { window->Link()->DispatchFrame(type, payload); }
  bool Marked(std::string_view name) const { return Colour(Control(name)) == kRed; }
};

// Each catalogue control must be found by object name and resolve through Control() to that same
// widget. Each edit field must start with its default text and its rest colour.
TEST_F(ConfigEditingTest, EveryNamedControlResolvesAndStartsWithItsDefault) {
  for (const ConfigParameter& p : ConfigCatalogue()) {
    for (const RestControl& c : RestControls(p)) {
      // The name is a string_view, so the view is built from data and size rather than relying on
      // a terminating zero.
      ASSERT_NE(window->findChild<QWidget*>(QLatin1StringView(c.name.data(), c.name.size())),
                nullptr)
          << c.name;
      EXPECT_EQ(Control(c.name), window->findChild<QWidget*>(QString::fromLatin1(c.name)));
    }
    if (!p.field.name.empty()) {
      ASSERT_NE(Field(p.field.name), nullptr) << p.name;
      EXPECT_EQ(Field(p.field.name)->text(), QString::fromLatin1(p.defaultText)) << p.name;
      // The edit fields show their rest colour from the start.
      // (Two of them start disabled, which paints them in the disabled colours.)
      EXPECT_EQ(Field(p.field.name)->palette().color(QPalette::Active, QPalette::Base),
                RestColourOf(p.field.colour))
          << p.name;
    }
  }
  // Every field rule must name an existing line edit, or its key filter would attach to nothing.
  for (const FieldRule& rule : ConfigFieldRules())
    EXPECT_NE(Field(rule.control), nullptr) << rule.control;
  EXPECT_EQ(Field("Edit_T1Min")->text(), "+2");
  EXPECT_EQ(Field("Edit_T1Max")->text(), "+8");
  EXPECT_EQ(Field("Edit_T1Korekta")->text(), "+0,0");
  EXPECT_EQ(Field("TempZapisz")->text(), "60");
  EXPECT_EQ(Combo("Combo_operator")->currentText(), "ORANGE");
  // No item is chosen, yet the combo still shows the text Brak.
  EXPECT_EQ(Combo("ComboOut1")->currentIndex(), -1);
  EXPECT_EQ(Combo("ComboOut1")->currentText(), "Brak");
  EXPECT_FALSE(Field("EditPotw")->isEnabled());
  EXPECT_FALSE(Field("EditAutotest")->isEnabled());
  // The check boxes start in their group's colour.
  EXPECT_FALSE(Box("BoxPotw")->autoFillBackground());
  EXPECT_FALSE(Box("BoxIN1T1")->autoFillBackground());
}

// Each row gives the keys typed one by one, the text after typing and the text after focus leaves.
// Edit_pin keeps at most four digits, and a shorter PIN is replaced by "6913" on leaving. Emptied
// number fields become "0" or "1" on leaving, and Out1Czas turns "00" into "1" but keeps "07".
TEST_F(ConfigEditingTest, KeyFiltersAndLeaveRules) {
  const struct {
    const char* control;
    const char16_t* keys;
    const char16_t* typed;
    const char16_t* left;
  } cases[] = {
      {"Edit_Tel1", u"a1+2 ", u"1+2", u"1+2"},
      {"Edit_Tel6", u"+48 601x", u"+48601", u"+48601"},
      {"Edit_operator", u"+48+1a", u"+48+1", u"+48+1"},
      {"Edit_pin", u"a1+2 ", u"12", u"6913"},
      {"Edit_pin", u"98765", u"9876", u"9876"},
      {"Edit_Out1zal", u"a1+2 ", u"a1+2", u"a1+2"},
      {"Edit_Out2wyl", u"W Y Ł", u"WYŁ", u"WYŁ"},
      {"Edit_LimitSMS", u"", u"", u"0"},
      {"Edit_LimitSMS", u"0", u"0", u"0"},
      {"Edit_LimitVoice", u"x9y9z", u"99", u"99"},
      {"Out1Czas", u"", u"", u"1"},
      {"Out1Czas", u"00", u"00", u"1"},
      {"Out1Czas", u"07", u"07", u"07"},
      {"Out2Czas", u"0", u"0", u"1"},
      {"IleTest", u"", u"", u"1"},
      {"IleTest", u"123", u"12", u"12"},
      {"Edit_IN1A", u"Zażółć gęślą jaźń", u"Zażółć gęślą jaźń", u"Zażółć gęślą jaźń"},
      {"Edit_T1n", u"zimno ñ 日", u"zimno  ", u"zimno  "},
      {"Edit_ACa", u"€ „cytat”", u"€ „cytat”", u"€ „cytat”"},
      {"EditAutotest", u"0123456789abcdefg", u"0123456789abcde", u"0123456789abcde"},
      {"JakiStan", u"?stan", u"?sta", u"?sta"},
  };
  for (const auto& c : cases) {
    // The trace names the control and keys, so a failure points at its row.
    SCOPED_TRACE(std::string(c.control) + " " + QString::fromUtf16(c.keys).toStdString());
    QLineEdit* field = Field(c.control);
    // Enabled first because EditAutotest starts disabled and would take no keys. Cleared so the
    // typed text stands alone.
    field->setEnabled(true);
    field->clear();
    TypeKeys(field, QString::fromUtf16(c.keys));
    EXPECT_EQ(field->text(), QString::fromUtf16(c.typed));
    SendFocus(field, QEvent::FocusOut);
    EXPECT_EQ(field->text(), QString::fromUtf16(c.left));
    // Typed or repaired, a changed text is marked.
    EXPECT_EQ(Colour(field), kRed);
  }
  // Leaving with four digits changes nothing and leaves the colour alone.
  QLineEdit* pin = Field("Edit_pin");
  // Type 4 sets the PIN as received, painting it light yellow, so the leave that follows must
  // neither repair nor mark it.
  Apply(4, "1234");
  SendFocus(pin, QEvent::FocusOut);
  EXPECT_EQ(pin->text(), "1234");
  EXPECT_EQ(Colour(pin), kLightYellow);
  // Switching windows is not leaving.
  pin->setText("12");
  Apply(4, "12");
  // A focus loss from switching windows must not trigger the repair of a two-digit PIN.
  SendFocus(pin, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  EXPECT_EQ(pin->text(), "12");
}

// Inserted or pasted text goes through the same filters as typing. The phone field keeps only
// digits and plus. The text field drops the tab, ñ and newline but keeps Polish letters and the
// space. Forty x are cut to thirty.
TEST_F(ConfigEditingTest, PastedTextGoesThroughTheKeyFilters) {
  QLineEdit* phone = Field("Edit_Tel2");
  phone->insert(QStringLiteral("+48 (601) 000-310 ext"));
  EXPECT_EQ(phone->text(), "+48601000310");
  QLineEdit* text = Field("Edit_IN2N");
  QGuiApplication::clipboard()->setText(QString::fromUtf16(u"Alarm\tñ wejście\n2"));
  text->setFocus();
  QTest::keySequence(text, QKeySequence::Paste);
  EXPECT_EQ(text->text(), QString::fromUtf16(u"Alarm wejście2"));
  text->clear();
  text->insert(QString(40, u'x'));
  EXPECT_EQ(text->text(), QString(30, u'x'));
}

// A key the filter swallows changes nothing, the change mark included.
TEST_F(ConfigEditingTest, RefusedKeysLeaveTheFieldUnmarked) {
  // Every key in these rows is refused by its field, so text and colour must stay as they were.
  const struct {
    const char* control;
    const char16_t* keys;
  } cases[] = {
      {"Edit_pin", u"a"},     {"Edit_Tel1", u" x"},    {"Edit_operator", u"a"},
      {"Edit_Out1zal", u" "}, {"Edit_LimitSMS", u"x"}, {"Out1Czas", u"-"},
      {"IleTest", u"a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    QLineEdit* field = Field(c.control);
    const QString text = field->text();
    const QColor rest = Colour(field);
    field->setFocus();
    // end(false) moves the cursor to the end without selecting, so a typed key would append rather
    // than replace.
    field->end(false);
    TypeKeys(field, QString::fromUtf16(c.keys));
    EXPECT_EQ(field->text(), text);
    EXPECT_EQ(Colour(field), rest);
  }
  // Nor does any key in a field already at its limit.
  QLineEdit* pin = Field("Edit_pin");
  pin->setText("1234");
  Apply(4, "1234");
  // Type 4 gives the PIN its received colour, so a stray mark would show as a change from light
  // yellow.
  ASSERT_EQ(Colour(pin), kLightYellow);
  TypeKeys(pin, "5");
  EXPECT_EQ(pin->text(), "1234");
  EXPECT_EQ(Colour(pin), kLightYellow);
}

// A received text longer than the typing limit is shown whole. Typing more is refused, while
// Backspace still works and marks the field.
TEST_F(ConfigEditingTest, DeviceTextsAreShownWholeWhateverTheirLimit) {
  QLineEdit* out = Field("Edit_Out1zal");
  Apply(32, "ON LONG");
  EXPECT_EQ(out->text(), "ON LONG");
  EXPECT_EQ(Colour(out), kLightOrange);
  out->end(false);
  TypeKeys(out, "X");
  EXPECT_EQ(out->text(), "ON LONG");
  QTest::keyClick(out, Qt::Key_Backspace);
  EXPECT_EQ(out->text(), "ON LON");
  EXPECT_EQ(Colour(out), kRed);
  // Digits only by the keys; a device's PIN is shown as it came.
  Apply(4, "12ab");
  // Key filtering does not apply to received values, so letters in a device PIN stay visible.
  EXPECT_EQ(Field("Edit_pin")->text(), "12ab");
}

// Choosing an operator and closing the list writes that operator's SMS centre number. The number
// field turns red while the list keeps light yellow. Index 4 empties the centre, and index 1 gives
// +48602951111.
TEST_F(ConfigEditingTest, OperatorListFillsTheSmsCentreWhenItCloses) {
  QComboBox* list = Combo("Combo_operator");
  QLineEdit* centre = Field("Edit_operator");
  list->showPopup();
  list->setCurrentIndex(3);
  list->hidePopup();
  // Waited for with PumpUntil, because the fill follows the popup's closing rather than the index
  // change.
  EXPECT_TRUE(PumpUntil([&] { return centre->text() == "+29642802713"; }));
  EXPECT_EQ(Colour(centre), kRed);
  EXPECT_EQ(Colour(list), kLightYellow);

  list->setCurrentIndex(4);
  // The close-up handler is called directly, so no popup is needed for these two checks.
  Config().Editing().Combo_operatorCloseUp();
  EXPECT_EQ(centre->text(), "");
  list->setCurrentIndex(1);
  Config().Editing().Combo_operatorCloseUp();
  EXPECT_EQ(centre->text(), "+48602951111");
}

// The spin buttons change the raw bytes behind the texts. A field already at its end neither moves
// nor is marked, except the period, which is marked at 1. The correction moves a quarter per
// press, as its texts go -0,25, -0,50, then back up through +0,0 to +0,25.
TEST_F(ConfigEditingTest, SpinButtonsStepTheRawBytes) {
  auto& ui = window->ui;
  QLineEdit* max = Field("Edit_T1Max");
  QLineEdit* min = Field("Edit_T1Min");
  QLineEdit* correction = Field("Edit_T1Korekta");
  QLineEdit* period = Field("TempZapisz");

  // A received frame 62 gives all four fields the window colour, the base the marks are compared
  // against.
  Apply(62, Bytes({0, 255, 0, 1}));
  for (QLineEdit* f : {max, min, correction, period})
    EXPECT_EQ(Colour(f), WindowColour()) << f->objectName().toStdString();
  EXPECT_EQ(min->text(), "-128");
  ui.SpinButton1->UpButton()->click();  // already at 255
  EXPECT_EQ(max->text(), "+127");
  EXPECT_EQ(Colour(max), WindowColour());
  ui.SpinButton2->DownButton()->click();  // already at 0
  EXPECT_EQ(min->text(), "-128");
  EXPECT_EQ(Colour(min), WindowColour());
  ui.SpinButton1->DownButton()->click();
  EXPECT_EQ(max->text(), "+126");
  EXPECT_EQ(Colour(max), kRed);
  ui.SpinButton2->UpButton()->click();
  EXPECT_EQ(min->text(), "-127");

  ui.SpinButton4->DownButton()->click();  // at 1 it stays, marked
  EXPECT_EQ(period->text(), "1");
  EXPECT_EQ(Colour(period), kRed);
  ui.SpinButton4->UpButton()->click();
  EXPECT_EQ(period->text(), "2");

  const char* steps[][2] = {
      {"down", "-0,25"}, {"down", "-0,50"}, {"up", "-0,25"}, {"up", "+0,0"}, {"up", "+0,25"}};
  Apply(62, Bytes({130, 136, 0, 60}));
  for (const auto& [way, shown] : steps) {
    // The colour is reset before each press, so the red checked below comes from that press alone.
    SetColour(correction, WindowColour());
    TSpinButton* spin = ui.SpinButton3;
    (std::string(way) == "up" ? spin->UpButton() : spin->DownButton())->click();
    EXPECT_EQ(correction->text(), shown);
    EXPECT_EQ(Colour(correction), kRed);
  }
  // The correction is marked on every press, even one that changes nothing.
  Apply(62, Bytes({130, 136, 127, 60}));
  ui.SpinButton3->UpButton()->click();
  EXPECT_EQ(correction->text(), "+31,75");
  EXPECT_EQ(Colour(correction), kRed);
  // What is written is the raw bytes, not the texts.
  EXPECT_EQ(Config().Controls().Temperature().correction, 127);
}

// Ticking BoxPotw enables EditPotw and marks the box. Unticking disables the field again and
// leaves its text "OK".
TEST_F(ConfigEditingTest, CheckBoxesMarkAndEnableTheirTexts) {
  QCheckBox* potw = Box("BoxPotw");
  QLineEdit* text = Field("EditPotw");
  potw->click();
  EXPECT_TRUE(text->isEnabled());
  EXPECT_EQ(Colour(potw), kRed);
  potw->click();
  EXPECT_FALSE(text->isEnabled());
  EXPECT_EQ(text->text(), "OK");
  Box("BoxAutoTest")->click();
  EXPECT_TRUE(Field("EditAutotest")->isEnabled());
  EXPECT_EQ(Colour(Box("BoxAutoTest")), kRed);

  // The output boxes are marked on entering them, changed or not.
  for (const char* name : {"BoxOut1NC", "BoxOut2NC", "BoxOut1Mono", "BoxOut2Mono"}) {
    QCheckBox* box = Box(name);
    // Focus gained by switching windows does not mark, and neither does a programmatic setChecked.
    // Only an ordinary focus-in marks.
    SendFocus(box, QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    EXPECT_NE(Colour(box), kRed) << name;
    box->setChecked(true);  // by the program: no mark
    EXPECT_NE(Colour(box), kRed) << name;
    SendFocus(box, QEvent::FocusIn);
    EXPECT_EQ(Colour(box), kRed) << name;
  }
  Apply(40, Bytes({0, 0, 0, 5, 5, 24, 0, 0}));
  // Even after a received frame 40 has repainted the boxes, BoxPotw entered by back-tab is marked.
  SendFocus(potw, QEvent::FocusIn, Qt::BacktabFocusReason);
  EXPECT_EQ(Colour(potw), kRed);

  // The input-matrix boxes are marked on each click.
  for (const char* name : {"BoxIN1T1", "BoxT2S4", "BoxT3T8", "BoxT3S8"}) {
    Box(name)->click();
    EXPECT_EQ(Colour(Box(name)), kRed) << name;
  }
}

// An index set by the program leaves the combo unmarked. Only activated, the user's choice, marks
// it.
TEST_F(ConfigEditingTest, OutputCombosAreMarkedOnlyByTheUser) {
  QComboBox* combo = Combo("ComboOut1");
  combo->setCurrentIndex(1);
  EXPECT_NE(Colour(combo), kRed);
  emit combo->activated(2);
  EXPECT_EQ(Colour(combo), kRed);

  // Typed text chooses the item it names, or none; the text stays as typed.
  QComboBox* other = Combo("ComboOut2");
  // selectAll makes the typed text replace the current one. "T MAX" names item 2, and one more X
  // names none, so the index drops to -1 while the text stays as typed.
  other->lineEdit()->selectAll();
  TypeKeys(other->lineEdit(), "T MAX");
  EXPECT_EQ(other->currentIndex(), 2);
  EXPECT_EQ(Colour(other), kRed);
  TypeKeys(other->lineEdit(), "X");
  EXPECT_EQ(other->currentIndex(), -1);
  EXPECT_EQ(other->currentText(), "T MAXX");
}

// Marks are made first on three fields and BoxPotw, so that frame 40 has something to clear.
// Afterwards every control of that block must be in its rest colour.
TEST_F(ConfigEditingTest, ReceivedParametersInTheirRestColours) {
  for (const char* name : {"Edit_operator", "Edit_LimitSMS", "IleTest"})
    TypeKeys(Field(name), "1");
  Box("BoxPotw")->click();
  Apply(40, Bytes({0x40, 4, 5, 6, 7, 8, 4, 255}));
  EXPECT_TRUE(Box("BoxPotw")->isChecked());
  EXPECT_FALSE(Box("BoxAutoTest")->isChecked());
  EXPECT_TRUE(Field("EditPotw")->isEnabled());
  EXPECT_EQ(Combo("ComboOut1")->currentIndex(), -1);
  EXPECT_EQ(Combo("ComboOut2")->currentIndex(), -1);
  for (const RestControl& c : RestControls(*FindReadType(40)))
    EXPECT_EQ(Colour(Control(c.name)), RestColourOf(c.colour)) << c.name;
  // Unlike at start, BoxPotw now fills its background to show the received colour.
  EXPECT_TRUE(Box("BoxPotw")->autoFillBackground());

  // The 13-byte payload, ending in a zero byte, selects T-MOBILE. The same number without the zero
  // selects "inny" and keeps the number as the text.
  Apply(6, QByteArray("+48602951111\0", 13));
  EXPECT_EQ(Combo("Combo_operator")->currentText(), "T-MOBILE");
  EXPECT_EQ(Colour(Field("Edit_operator")), kLightYellow);
  Apply(6, "+48602951111");
  EXPECT_EQ(Combo("Combo_operator")->currentText(), "inny");
  EXPECT_EQ(Field("Edit_operator")->text(), "+48602951111");

  // An acknowledgement changes nothing; a short block is left alone.
  TypeKeys(Field("Edit_Tel1"), "5");
  // An empty type 9 frame must leave Edit_Tel1's mark in place.
  Apply(9, "");
  EXPECT_EQ(Colour(Field("Edit_Tel1")), kRed);
  // Two bytes are too short for frame 40, so BoxPotw keeps its tick.
  Apply(40, Bytes({0, 1}));
  EXPECT_TRUE(Box("BoxPotw")->isChecked());
}

}  // namespace
