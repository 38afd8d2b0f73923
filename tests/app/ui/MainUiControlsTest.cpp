// Names, kinds, texts, limits and start values of the main window's controls.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <functional>
#include <vector>

#include "UiFixture.h"
#include "app/ui/Colours.h"
#include "app/ui/TSpinButton.h"

namespace {

// One expected control: its objectName, the Qt class it must inherit, and an accessor that reads
// the TMainUi member of the same name.
struct ControlCase {
  const char* name;
  const char* className;
  std::function<const QObject*(const TMainUi&)> member;
};

// #member supplies the objectName and #cls the class name, and the lambda returns u.member. A
// misspelt member therefore fails to compile. For example, CONTROL(ButtonCom, QPushButton) yields
// {"ButtonCom", "QPushButton", accessor returning u.ButtonCom}.
#define CONTROL(member, cls)                                                   \
  ControlCase {                                                                \
#member, #cls, [](const TMainUi& u) -> const QObject* { return u.member; } \
  }

// The table is a function-local static, built on the first call and returned by reference, so
// every later call shares the same vector.
const std::vector<ControlCase>& Controls() {
  static const std::vector<ControlCase> cases{
      CONTROL(PanelKomunikacji, QGroupBox),
      CONTROL(ButtonCom, QPushButton),
      CONTROL(ComCombo, QComboBox),
      CONTROL(Edit_haslo, QLineEdit),
      CONTROL(BoxSerwis, QCheckBox),
      CONTROL(Button_polacz, QPushButton),
      CONTROL(Button_rozlacz, QPushButton),
      CONTROL(Edit_status, QLineEdit),
      CONTROL(Edit_logon, QLineEdit),
      CONTROL(Icon_get, QToolButton),
      CONTROL(Icon_put, QToolButton),
      CONTROL(SpeedButton1, QToolButton),
      CONTROL(SpeedButton2, QToolButton),
      CONTROL(GroupOpcje, QGroupBox),
      CONTROL(TextWersja, QLabel),
      CONTROL(Button_zmiana_hasla, QPushButton),
      CONTROL(ButtonFirmware, QPushButton),
      CONTROL(ButtonRestart, QPushButton),
      CONTROL(ButtonResetlimit, QPushButton),
      CONTROL(ButtonZegar, QPushButton),
      CONTROL(GroupModem, QGroupBox),
      CONTROL(StatusBar, QStatusBar),
      CONTROL(StatusBarPanel, QLabel),
      CONTROL(BarRSSI, QProgressBar),
      CONTROL(LabelZd, QLabel),
      CONTROL(GroupStan, QGroupBox),
      CONTROL(Temp1, QLineEdit),
      CONTROL(Ubat, QLineEdit),
      CONTROL(Batile, QLabel),
      CONTROL(Uzs, QLineEdit),
      CONTROL(PanelIN1, QLabel),
      CONTROL(PanelIN2, QLabel),
      CONTROL(PanelPK, QLabel),
      CONTROL(PanelOut2, QLabel),
      CONTROL(ButtonKonfig, QPushButton),
      CONTROL(GroupRejestr, QGroupBox),
      CONTROL(ButtonPobierz, QPushButton),
      CONTROL(ButtonSTOP, QPushButton),
      CONTROL(TempBar, QProgressBar),
      CONTROL(ButtonKasuj, QPushButton),
      CONTROL(ButtonCLR, QPushButton),
      CONTROL(Button1, QPushButton),
      CONTROL(ButtonZapisz, QPushButton),
      CONTROL(trm, QPlainTextEdit),
      CONTROL(GroupNumery, QGroupBox),
      CONTROL(Edit_Tel1, QLineEdit),
      CONTROL(Edit_Tel2, QLineEdit),
      CONTROL(Edit_Tel3, QLineEdit),
      CONTROL(Edit_Tel4, QLineEdit),
      CONTROL(Edit_Tel5, QLineEdit),
      CONTROL(Edit_Tel6, QLineEdit),
      CONTROL(Edit_Tel7, QLineEdit),
      CONTROL(Edit_Tel8, QLineEdit),
      CONTROL(LabelSMS, QLabel),
      CONTROL(Edit_LimitSMS, QLineEdit),
      CONTROL(LabelVoice, QLabel),
      CONTROL(Edit_LimitVoice, QLineEdit),
      CONTROL(JakiStan, QLineEdit),
      CONTROL(Combo_operator, QComboBox),
      CONTROL(Edit_operator, QLineEdit),
      CONTROL(Edit_pin, QLineEdit),
      CONTROL(GroupOpcjeWejsc, QGroupBox),
      CONTROL(BoxAutoTest, QCheckBox),
      CONTROL(EditAutotest, QLineEdit),
      CONTROL(IleTest, QLineEdit),
      CONTROL(TabSMSVoice, QTabWidget),
      CONTROL(GroupOpcjeWyjsc, QGroupBox),
      CONTROL(Edit_Out1zal, QLineEdit),
      CONTROL(Edit_Out1wyl, QLineEdit),
      CONTROL(BoxOut1NC, QCheckBox),
      CONTROL(BoxOut1Mono, QCheckBox),
      CONTROL(Out1Czas, QLineEdit),
      CONTROL(ComboOut1, QComboBox),
      CONTROL(Edit_Out2zal, QLineEdit),
      CONTROL(Edit_Out2wyl, QLineEdit),
      CONTROL(BoxOut2NC, QCheckBox),
      CONTROL(BoxOut2Mono, QCheckBox),
      CONTROL(Out2Czas, QLineEdit),
      CONTROL(ComboOut2, QComboBox),
      CONTROL(BoxPotw, QCheckBox),
      CONTROL(EditPotw, QLineEdit),
      CONTROL(GroupCzujnik, QGroupBox),
      CONTROL(Edit_T1a, QLineEdit),
      CONTROL(Edit_T1ok, QLineEdit),
      CONTROL(Edit_T1n, QLineEdit),
      CONTROL(Edit_T1Max, QLineEdit),
      CONTROL(SpinButton1, TSpinButton),
      CONTROL(Edit_T1Min, QLineEdit),
      CONTROL(SpinButton2, TSpinButton),
      CONTROL(Edit_T1Korekta, QLineEdit),
      CONTROL(SpinButton3, TSpinButton),
      CONTROL(TempZapisz, QLineEdit),
      CONTROL(SpinButton4, TSpinButton),
      CONTROL(GroupWejscia, QGroupBox),
      CONTROL(Edit_IN1A, QLineEdit),
      CONTROL(Edit_IN1N, QLineEdit),
      CONTROL(Edit_IN2A, QLineEdit),
      CONTROL(Edit_IN2N, QLineEdit),
      CONTROL(Edit_ACa, QLineEdit),
      CONTROL(Edit_ACn, QLineEdit),
      CONTROL(Edit_DCa, QLineEdit),
      CONTROL(Edit_DCn, QLineEdit),
      CONTROL(Odczyt1, QAction),
      CONTROL(Zapis1, QAction),
      CONTROL(Pobierz1, QAction),
      CONTROL(Zapisz1, QAction),
      CONTROL(Wykres1, QAction),
      CONTROL(EksportCSV1, QAction),
      CONTROL(Oprogramie1, QAction),
  };
  return cases;
}

#undef CONTROL

// For each control, the object found by name in the window must be the very one held in the ui
// struct.
TEST_F(MainUiTest, EveryControlExistsOnceWithItsNameAndKind) {
  for (const ControlCase& c : Controls()) {
    SCOPED_TRACE(c.name);
    // findChildren searches the whole tree, not only direct children.
    const QList<QObject*> found = window.findChildren<QObject*>(QLatin1String(c.name));
    // Requiring exactly one match catches both an absent name and a duplicate. ASSERT ends the
    // case before front() could touch an empty list.
    ASSERT_EQ(found.size(), 1);
    // inherits() also accepts subclasses. On failure the message prints the actual class name.
    EXPECT_TRUE(found.front()->inherits(c.className)) << found.front()->metaObject()->className();
    // This ties the pointer stored in ui to the object that carries the name, so a member wired to
    // the wrong widget fails here.
    EXPECT_EQ(c.member(ui), found.front());
  }
}

// One expected property. It is read through QObject::property by name, so any Q_PROPERTY of any
// control can be listed.
struct PropertyCase {
  const char* object;
  const char* property;
  QVariant expected;
};

// Builds the table of captions, tool tips, length limits and start values, then appends the
// repeated field groups in loops.
std::vector<PropertyCase> Properties() {
  // s wraps a UTF-16 literal in a QVariant holding a QString, so it compares equal to a string
  // property. Bare ints and bools in the table convert to int and bool QVariants.
  const auto s = [](const char16_t* text) { return QVariant(QString::fromUtf16(text)); };
  // The editable output combos expect currentIndex -1 together with currentText "Brak". For an
  // editable combo, currentText is the text of its line edit, which can be set while no item is
  // selected.
  std::vector<PropertyCase> cases{
      {"ButtonCom", "text", s(u"COM?")},
      {"Button_polacz", "text", s(u"POŁĄCZ")},
      {"Button_polacz", "toolTip", s(u"Połącz do sterownika ZKOM")},
      {"Button_rozlacz", "text", s(u"ROZŁĄCZ")},
      {"Button_rozlacz", "toolTip", s(u"Rozłącz od sterownika  ZKOM")},
      {"Button_rozlacz", "enabled", false},
      {"BoxSerwis", "text", s(u"ser")},
      {"BoxSerwis", "checked", false},
      {"Edit_haslo", "maxLength", 4},
      {"Edit_haslo", "text", s(u"6913")},
      {"Edit_haslo", "toolTip", s(u"Hasło dostępu (4 cyfry)")},
      {"Edit_status", "text", s(u"ROZŁĄCZONY")},
      {"Edit_status", "readOnly", true},
      {"Edit_logon", "text", s(u"WYLOGOWANY")},
      {"Edit_logon", "readOnly", true},
      {"Icon_get", "toolTip", s(u"Odczytaj konfiguracje z ZKOM")},
      {"Icon_put", "toolTip", s(u"Zapisz konfiguracje do ZKOM")},
      {"SpeedButton2", "toolTip", s(u"Otwórz konfiguracje z pliku")},
      {"SpeedButton1", "toolTip", s(u"Zapisz konfiguracje do pliku")},
      {"PanelKomunikacji", "title", s(u"")},
      {"GroupOpcje", "title", s(u"Opcje TQ-7")},
      {"TextWersja", "text", s(u"TQ-7 v ...")},
      {"TextWersja", "toolTip", s(u"Wersja frimware w sterowniku ZKOM")},
      {"Button_zmiana_hasla", "text", s(u"Zmiana hasła")},
      {"ButtonFirmware", "text", s(u"Aktualizacja")},
      {"ButtonRestart", "text", s(u"Restart TQ-8")},
      {"ButtonResetlimit", "text", s(u"Zeruj liczniki")},
      {"ButtonResetlimit", "toolTip", s(u"Zeruje liczniki SMS i Voice")},
      {"ButtonZegar", "text", s(u"Ustaw Zegar")},
      {"GroupModem", "title", s(u"Modem GSM")},
      {"BarRSSI", "minimum", 0},
      {"BarRSSI", "maximum", 20},
      {"BarRSSI", "value", 0},
      {"LabelZd", "text", s(u"Zd: 0")},
      {"LabelZd", "toolTip", s(u"Ilość zdarzeń do obsługi")},
      {"GroupStan", "title", s(u"Stan")},
      {"Temp1", "readOnly", true},
      {"Ubat", "readOnly", true},
      {"Uzs", "readOnly", true},
      {"Batile", "text", s(u"%")},
      {"PanelIN1", "text", s(u"In1")},
      {"PanelIN2", "text", s(u"In2")},
      {"PanelPK", "text", s(u"Out1")},
      {"PanelOut2", "text", s(u"Out2")},
      {"PanelIN1", "autoFillBackground", true},
      {"ButtonKonfig", "text", s(u"Konfiguracja")},
      {"GroupRejestr", "title", s(u"Rejestr zdarzeń")},
      {"ButtonPobierz", "text", s(u"POBIERZ")},
      {"ButtonSTOP", "text", s(u"STOP")},
      {"ButtonKasuj", "text", s(u"KASUJ ")},
      {"ButtonCLR", "text", s(u"CLR")},
      {"Button1", "text", s(u"Drukuj")},
      {"ButtonZapisz", "text", s(u"Zapisz do pliku")},
      {"TempBar", "minimum", 0},
      {"TempBar", "maximum", 100},
      {"trm", "readOnly", false},
      {"GroupNumery", "title", s(u"Numery telefonów")},
      {"LabelSMS", "text", s(u"0 z")},
      {"LabelVoice", "text", s(u"0 z")},
      {"Edit_LimitSMS", "maxLength", 2},
      {"Edit_LimitSMS", "text", s(u"0")},
      {"Edit_LimitSMS", "toolTip", s(u"Dobowy limit SMS")},
      {"Edit_LimitVoice", "maxLength", 2},
      {"Edit_LimitVoice", "text", s(u"0")},
      {"Edit_LimitVoice", "toolTip", s(u"Dobowy limit połączeń głosowych")},
      {"JakiStan", "maxLength", 4},
      {"JakiStan", "text", s(u"?")},
      {"Combo_operator", "currentIndex", 0},
      {"Combo_operator", "currentText", s(u"ORANGE")},
      {"Edit_operator", "maxLength", 13},
      {"Edit_operator", "text", s(u"+48501200777")},
      {"Edit_pin", "maxLength", 4},
      {"Edit_pin", "text", s(u"6913")},
      {"Edit_pin", "toolTip", s(u"PIN karty SIM (4 cyfry)")},
      {"GroupOpcjeWejsc", "title", s(u"Opcje wejść")},
      {"BoxAutoTest", "text", s(u"Automatyczny SMS na telefon nr.1")},
      {"BoxAutoTest", "checked", false},
      {"EditAutotest", "maxLength", 15},
      {"EditAutotest", "text", s(u"")},
      {"EditAutotest", "enabled", false},
      {"IleTest", "maxLength", 2},
      {"IleTest", "text", s(u"24")},
      {"GroupOpcjeWyjsc", "title", s(u"Opcje wyjść")},
      {"Out1Czas", "maxLength", 2},
      {"Out1Czas", "text", s(u"5")},
      {"Out1Czas", "toolTip", s(u"Czas aktywności wyjścia PK w trybie monostabilnym")},
      {"Out2Czas", "maxLength", 2},
      {"Out2Czas", "text", s(u"5")},
      {"Out2Czas", "toolTip", s(u"Czas aktywności wyjścia OUT2 w trybie monostabilnym")},
      {"BoxOut1NC", "text", s(u"NC")},
      {"BoxOut1NC", "toolTip", s(u"NC - zaznaczone")},
      {"BoxOut2NC", "text", s(u"NC")},
      {"BoxOut1Mono", "text", s(u"M/B")},
      {"BoxOut1Mono", "toolTip", s(u"Monostabilny - zaznaczony")},
      {"BoxOut2Mono", "text", s(u"M/B")},
      {"ComboOut1", "editable", true},
      {"ComboOut1", "currentIndex", -1},
      {"ComboOut1", "currentText", s(u"Brak")},
      {"ComboOut2", "editable", true},
      {"ComboOut2", "currentIndex", -1},
      {"ComboOut2", "currentText", s(u"Brak")},
      {"BoxPotw", "text", s(u"Wyślij potwierdzenie")},
      {"BoxPotw", "toolTip", s(u"Czy wysłać SMS z potwierdzeniem wykonania operacji na wyjściach")},
      {"BoxPotw", "checked", false},
      {"EditPotw", "maxLength", 15},
      {"EditPotw", "text", s(u"OK")},
      {"EditPotw", "toolTip", s(u"Treść SMSa potwierdzającego wykonania operacji na wyjściach")},
      {"EditPotw", "enabled", false},
      {"GroupCzujnik", "title", s(u"Czujnik temperatury")},
      {"Edit_T1Max", "text", s(u"+8")},
      {"Edit_T1Min", "text", s(u"+2")},
      {"Edit_T1Korekta", "text", s(u"+0,0")},
      {"TempZapisz", "text", s(u"60")},
      {"GroupWejscia", "title", s(u"Wejścia")},
      {"Odczyt1", "text", s(u"Odczyt")},
      {"Zapis1", "text", s(u"Zapis")},
      {"Pobierz1", "text", s(u"Odczyt")},
      {"Zapisz1", "text", s(u"Zapisz")},
      {"Wykres1", "text", s(u"Wykres temperatury")},
      {"EksportCSV1", "text", s(u"Eksport CSV…")},
      {"Oprogramie1", "text", s(u"O programie")},
  };
  // Each of the eight phone fields takes at most 13 characters and starts empty. 13 is also the
  // length of "+480000000000", the longest number the layout test types into Edit_Tel1.
  for (const char* name : {"Edit_Tel1", "Edit_Tel2", "Edit_Tel3", "Edit_Tel4", "Edit_Tel5",
                           "Edit_Tel6", "Edit_Tel7", "Edit_Tel8"}) {
    cases.push_back({name, "maxLength", 13});
    cases.push_back({name, "text", s(u"")});
  }
  // These eleven fields share a 30-character limit and empty start text.
  for (const char* name :
       {"Edit_IN1A", "Edit_IN2A", "Edit_IN1N", "Edit_IN2N", "Edit_ACa", "Edit_ACn", "Edit_DCa",
        "Edit_DCn", "Edit_T1a", "Edit_T1ok", "Edit_T1n"}) {
    cases.push_back({name, "maxLength", 30});
    cases.push_back({name, "text", s(u"")});
  }
  // Only the 4-character limit is pinned for these four fields; their start text is not checked.
  for (const char* name : {"Edit_Out1zal", "Edit_Out1wyl", "Edit_Out2zal", "Edit_Out2wyl"}) {
    cases.push_back({name, "maxLength", 4});
  }
  // Stepped by their spin buttons only.
  for (const char* name : {"Edit_T1Max", "Edit_T1Min", "Edit_T1Korekta", "TempZapisz"}) {
    // The start values "+8", "+2", "+0,0" and "60" in the table above belong to these read-only
    // fields.
    cases.push_back({name, "readOnly", true});
  }
  return cases;
}

// The window title is checked first, then every table entry, each traced as object.property.
TEST_F(MainUiTest, CaptionsHintsLimitsAndStartValues) {
  EXPECT_EQ(window.windowTitle(), QStringLiteral("TQ-8 Konfig v 0.0"));
  for (const PropertyCase& c : Properties()) {
    SCOPED_TRACE(std::string(c.object) + "." + c.property);
    const QObject* o = Find(c.object);
    // An unknown object name stops its case here instead of dereferencing null.
    ASSERT_NE(o, nullptr);
    const QVariant actual = o->property(c.property);
    // An invalid QVariant means the object has no property of that name, so a typo in the table
    // fails here and not as a value mismatch.
    ASSERT_TRUE(actual.isValid());
    // On mismatch, the actual value is printed as a string.
    EXPECT_EQ(actual, c.expected) << actual.toString().toStdString();
  }
}

// Written with escapes, so a source file read in the wrong encoding shows up.
TEST_F(MainUiTest, PolishLettersSurviveTheSourceEncoding) {
  EXPECT_EQ(ui.Button_polacz->text(), QString::fromUtf16(u"PO\u0141\u0104CZ"));
  EXPECT_EQ(ui.GroupOpcjeWejsc->title(), QString::fromUtf16(u"Opcje wej\u015B\u0107"));
  EXPECT_EQ(ui.GroupRejestr->title(), QString::fromUtf16(u"Rejestr zdarze\u0144"));
}

// The helper copies item texts in index order, so each comparison checks both the order and the
// contents of a list.
TEST_F(MainUiTest, ListsOfTheComboBoxes) {
  const auto items = [](const QComboBox* c) {
    QStringList list;
    for (int i = 0; i < c->count(); ++i)
      list << c->itemText(i);
    return list;
  };
  const QStringList operators{QStringLiteral("ORANGE"), QStringLiteral("T-MOBILE"),
                              QStringLiteral("PLUS"), QStringLiteral("PLAY"),
                              QStringLiteral("inny")};
  const QStringList conditions{QStringLiteral("Brak"), QStringLiteral("T MIN"),
                               QStringLiteral("T MAX"), QStringLiteral("T ALR")};
  EXPECT_EQ(items(ui.Combo_operator), operators);
  EXPECT_EQ(items(ui.ComboOut1), conditions);
  EXPECT_EQ(items(ui.ComboOut2), conditions);
  // The port combo starts with no entries.
  EXPECT_EQ(ui.ComCombo->count(), 0);
  // The operator and port combos accept only listed items. The output combos, by contrast, are
  // editable, as the property table requires.
  EXPECT_FALSE(ui.Combo_operator->isEditable());
  EXPECT_FALSE(ui.ComCombo->isEditable());
  // Typing into an output combo must not grow its list.
  EXPECT_EQ(ui.ComboOut1->insertPolicy(), QComboBox::NoInsert);
}

// An action counts as in a menu only if its parent is that QMenu and the menu's action list
// includes it. An action that is merely parented to the menu fails the last check.
TEST_F(MainUiTest, MenuEntriesSitInTheirMenus) {
  const struct {
    QAction* action;
    const char16_t* menu;
  } cases[] = {{ui.Odczyt1, u"Plik"},    {ui.Zapis1, u"Plik"},  {ui.Pobierz1, u"Dane"},
               {ui.Zapisz1, u"Dane"},    {ui.Wykres1, u"Dane"}, {ui.EksportCSV1, u"Dane"},
               {ui.Oprogramie1, u"Info"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action->objectName().toStdString());
    // qobject_cast yields null when the parent is not a QMenu, and ASSERT stops the case there.
    const auto* menu = qobject_cast<QMenu*>(c.action->parent());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QString::fromUtf16(c.menu));
    EXPECT_TRUE(menu->actions().contains(c.action));
  }
}

// Each matrix check box is named Box, then its row name, then the tab letter, then its 1-based
// column. Each box must also sit in the grid of its own tab page.
TEST_F(MainUiTest, MatrixBoxesAreNamedByRowTabAndColumnUnderTheirCaptions) {
  const QString tabCaptions[] = {QStringLiteral("SMS"), QStringLiteral("Voice")};
  // The letters pair with tabCaptions by index: boxes on the "SMS" page end in T, and those on the
  // "Voice" page end in S.
  const char tabLetters[] = {'T', 'S'};
  ASSERT_EQ(ui.TabSMSVoice->count(), 2);
  for (int tab = 0; tab < 2; ++tab) {
    EXPECT_EQ(ui.TabSMSVoice->tabText(tab), tabCaptions[tab]);
    QWidget* page = ui.TabSMSVoice->widget(tab);
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    ASSERT_NE(grid, nullptr);
    // Returns the text of the QLabel in a grid cell, or an empty string when the cell is empty or
    // holds another widget. A missing caption then fails as a text mismatch rather than a crash.
    const auto labelAt = [grid](int row, int col) {
      QLayoutItem* item = grid->itemAtPosition(row, col);
      const auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
      return label ? label->text() : QString();
    };
    for (int row = 0; row < TMainUi::kMatrixRows; ++row) {
      for (int col = 0; col < TMainUi::kMatrixColumns; ++col) {
        const QString name = QStringLiteral("Box%1%2%3")
                                 .arg(QLatin1String(TMainUi::kMatrixRowNames[row]))
                                 .arg(QLatin1Char(tabLetters[tab]))
                                 .arg(col + 1);
        SCOPED_TRACE(name.toStdString());
        const QList<QCheckBox*> found = window.findChildren<QCheckBox*>(name);
        ASSERT_EQ(found.size(), 1);
        QCheckBox* box = found.front();
        // ui.Matrix is indexed as [row][tab][col], with the tab in the middle.
        EXPECT_EQ(box, ui.Matrix[row][tab][col]);
        EXPECT_TRUE(page->isAncestorOf(box));
        // The box's own cell is looked up, not assumed. Its row must carry the row caption in
        // column 0, and its column must carry the column number in row 0.
        int r = -1, c = -1, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(box), &r, &c, &rs, &cs);
        EXPECT_EQ(labelAt(r, 0), QString::fromUtf16(TMainUi::kMatrixRowLabels[row]));
        EXPECT_EQ(labelAt(0, c), QString::number(col + 1));
        EXPECT_FALSE(box->isChecked());
      }
    }
  }
  // Three row labels are pinned to literal text. The loop above only compares the grid against the
  // label table, so it would pass even if the table itself changed.
  EXPECT_EQ(QString::fromUtf16(TMainUi::kMatrixRowLabels[2]), QStringLiteral("T"));
  EXPECT_EQ(QString::fromUtf16(TMainUi::kMatrixRowLabels[3]), QStringLiteral("BT"));
  EXPECT_EQ(QString::fromUtf16(TMainUi::kMatrixRowLabels[4]), QStringLiteral("ZS"));
  // The other named check boxes, such as BoxSerwis, BoxAutoTest and BoxOut1NC, end in other
  // characters, so only matrix boxes match. 80 must equal rows × columns × 2 tabs.
  EXPECT_EQ(window.findChildren<QCheckBox*>(QRegularExpression(QStringLiteral("^Box.*[TS][1-8]$")))
                .size(),
            80);
}

// Start colour of each listed widget, as reported by Colour(). The WindowColour() group must read
// the same as an untouched field.
TEST_F(MainUiTest, StartColours) {
  const struct {
    QColor colour;
    std::vector<const char*> names;
  } cases[] = {
      {kLightGreen,
       {"Edit_IN1N", "Edit_IN2N", "Edit_T1ok", "Edit_ACn", "Edit_DCn", "Edit_Out1wyl",
        "Edit_Out2wyl"}},
      {kLightOrange,
       {"Edit_IN1A", "Edit_IN2A", "Edit_T1a", "Edit_ACa", "Edit_DCa", "Edit_Out1zal",
        "Edit_Out2zal"}},
      {kLightYellow,
       {"Edit_Tel1", "Edit_Tel2", "Edit_Tel3", "Edit_Tel4", "Edit_Tel5", "Edit_Tel6", "Edit_Tel7",
        "Edit_Tel8", "Combo_operator", "Edit_operator", "Edit_pin", "Edit_LimitSMS",
        "Edit_LimitVoice", "JakiStan"}},
      {kSkyBlue, {"Edit_T1n"}},
      {WindowColour(), {"Edit_T1Min", "Edit_T1Max", "Edit_T1Korekta"}},
      {kRed, {"Edit_status", "Edit_logon"}},
  };
  for (const auto& c : cases) {
    for (const char* name : c.names) {
      SCOPED_TRACE(name);
      const auto* w = Find<QWidget>(name);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(Colour(w), c.colour);
    }
  }
}

// pixelSize() returns -1 when a font size was given in points, so this also requires the size to
// have been set in pixels.
TEST_F(MainUiTest, EventPaneFont) {
  EXPECT_EQ(ui.trm->font().family(), QStringLiteral("Arial"));
  EXPECT_EQ(ui.trm->font().pixelSize(), 13);
  EXPECT_EQ(ui.trm->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

}  // namespace
