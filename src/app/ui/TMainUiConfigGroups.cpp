// The five configuration groups on the right, hidden until "Konfiguracja"
// shows them.
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "app/ui/TMainUi.h"
#include "app/ui/TSpinButton.h"
#include "app/ui/UiParts.h"

using namespace uiparts;

namespace {

// Samples for the width of the fields: the widest text each may hold.
constexpr QStringView kPhoneSample = u"+000000000000";
// Width samples have one character more than the field's limit: kTwoDigits has three digits for
// kNumberLimit of 2, and kFourDigits has five for the four-digit PIN.
constexpr QStringView kTwoDigits = u"000";
constexpr QStringView kFourDigits = u"00000";
// W is about the widest capital, so four of them cover any four-character text that
// kShortTextLimit allows.
constexpr QStringView kShortText = u"WWWW";
// Event texts are up to 30 characters; this shows most texts whole.
constexpr QStringView kEventTextSample = u"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";
constexpr QStringView kSmsTextSample = u"xxxxxxxxxxxxxxx";

// Each limit matches its sample's length. The phone sample is a plus sign and twelve zeros, which
// makes 13 characters, and the SMS sample is 15 characters.
constexpr int kPhoneLimit = 13;
constexpr int kEventTextLimit = 30;
constexpr int kSmsTextLimit = 15;
constexpr int kShortTextLimit = 4;
constexpr int kNumberLimit = 2;

// Combo_operator lists these in this order, so an item's index is its position here. Index 0 is
// chosen at the start.
constexpr std::array<const char16_t*, 5> kOperators{u"ORANGE", u"T-MOBILE", u"PLUS", u"PLAY",
                                                    u"inny"};
// The order gives the output combos' indices 0 to 3. MakeOutputCombo shows entry 0 as the text
// before any item is chosen.
constexpr std::array<const char16_t*, 4> kOutputConditions{u"Brak", u"T MIN", u"T MAX", u"T ALR"};

// The combo is editable but uses NoInsert, so typed text never adds an item and the list stays the
// four conditions.
QComboBox* MakeOutputCombo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1String(name));
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  for (const char16_t* item : kOutputConditions)
    c->addItem(QString::fromUtf16(item));
  // Shows "Brak" but has no item chosen until one is picked or received.
  c->setCurrentIndex(-1);
  // This must come after setCurrentIndex(-1). Changing the current index of an editable combo
  // rewrites its edit text, and index -1 would leave the text empty.
  c->setEditText(QString::fromUtf16(kOutputConditions[0]));
  return c;
}

// A row "label, field" with the label right-aligned in column 0.
void AddRow(QGridLayout* grid, int row, QLabel* label, QWidget* field) {
  grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(field, row, 1);
  label->setBuddy(field);
}

// Only the field's height is taken, so the spin button is exactly as tall as the field beside it.
// It gets no other link to the field here, and the field must already exist.
TSpinButton* MakeSpin(QWidget* parent, const char* name, const QLineEdit* field) {
  auto* s = new TSpinButton(parent);
  s->setObjectName(QLatin1String(name));
  s->setFixedHeight(field->sizeHint().height());
  return s;
}

}  // namespace

void TMainUi::BuildGroupNumery(QWidget* parent) {
  QGroupBox* g = GroupNumery = MakeGroup(parent, "GroupNumery", u"Numery telefonów");
  static constexpr std::array<const char*, 8> kPhoneNames{"Edit_Tel1", "Edit_Tel2", "Edit_Tel3",
                                                          "Edit_Tel4", "Edit_Tel5", "Edit_Tel6",
                                                          "Edit_Tel7", "Edit_Tel8"};
  // These are pointers to the members, so the loop can set each one. Index i in phones,
  // kPhoneNames and the row number all refer to the same phone.
  std::array<QLineEdit**, 8> phones{&Edit_Tel1, &Edit_Tel2, &Edit_Tel3, &Edit_Tel4,
                                    &Edit_Tel5, &Edit_Tel6, &Edit_Tel7, &Edit_Tel8};
  auto* phoneGrid = new QGridLayout;
  for (std::size_t i = 0; i < phones.size(); ++i) {
    *phones[i] = MakeEdit(g, kPhoneNames[i],
                          {.maxLength = kPhoneLimit, .widthSample = kPhoneSample, .stretch = true});
    // The caption is i + 1. For i = 0 the label reads "1", sits in grid row 0 and is the buddy of
    // Edit_Tel1.
    AddRow(phoneGrid, static_cast<int>(i), MakeLabel(g, QString::number(i + 1)), *phones[i]);
  }

  // Both limit fields start from the same options, and each copy only adds its own hint.
  // Designated initializers must follow the declaration order of EditOptions.
  const EditOptions limit{.maxLength = kNumberLimit, .text = u"0", .widthSample = kTwoDigits};
  EditOptions smsLimit = limit;
  smsLimit.hint = u"Dobowy limit SMS";
  Edit_LimitSMS = MakeEdit(g, "Edit_LimitSMS", smsLimit);
  EditOptions voiceLimit = limit;
  voiceLimit.hint = u"Dobowy limit połączeń głosowych";
  Edit_LimitVoice = MakeEdit(g, "Edit_LimitVoice", voiceLimit);
  // The used count stands left of the limit, so that the pair reads "3 z 10".
  LabelSMS = MakeLabel(g, u"0 z", "LabelSMS");
  LabelVoice = MakeLabel(g, u"0 z", "LabelVoice");
  // Right alignment keeps the used count next to its limit field. Reserving the width of "255 z"
  // stops the label from widening as the count grows to three digits.
  for (QLabel* l : {LabelSMS, LabelVoice}) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ReserveWidth(l, {u"0 z", u"255 z"});
  }
  JakiStan = MakeEdit(g, "JakiStan",
                      {.maxLength = kShortTextLimit, .text = u"?", .widthSample = kShortText});

  // This combo is not editable, so only the listed operators can be chosen.
  Combo_operator = new QComboBox(g);
  Combo_operator->setObjectName(QStringLiteral("Combo_operator"));
  for (const char16_t* item : kOperators)
    Combo_operator->addItem(QString::fromUtf16(item));
  Combo_operator->setCurrentIndex(0);
  Edit_operator = MakeEdit(g, "Edit_operator",
                           {.maxLength = kPhoneLimit,
                            .text = u"+48501200777",
                            .widthSample = kPhoneSample,
                            .stretch = true});
  Edit_pin = MakeEdit(g, "Edit_pin",
                      {.maxLength = 4,
                       .text = u"6913",
                       .hint = u"PIN karty SIM (4 cyfry)",
                       .widthSample = kFourDigits});

  // The grid has three columns: caption, used count and field. The state and PIN rows have no used
  // count, so their captions span columns 0 and 1.
  auto* counts = new QGridLayout;
  const auto addCount = [&](int row, QStringView caption, QLabel* used, QLineEdit* field) {
    QLabel* label = MakeLabel(g, caption);
    label->setBuddy(field);
    counts->addWidget(label, row, 0);
    counts->addWidget(used, row, 1);
    counts->addWidget(field, row, 2);
  };
  addCount(0, u"Limit SMS:", LabelSMS, Edit_LimitSMS);
  addCount(1, u"Limit Voice:", LabelVoice, Edit_LimitVoice);
  QLabel* stateLabel = MakeLabel(g, u"Pytanie o stan:");
  stateLabel->setBuddy(JakiStan);
  counts->addWidget(stateLabel, 2, 0, 1, 2);
  counts->addWidget(JakiStan, 2, 2);
  QLabel* pinLabel = MakeLabel(g, u"PIN");
  pinLabel->setBuddy(Edit_pin);
  counts->addWidget(pinLabel, 3, 0, 1, 2);
  counts->addWidget(Edit_pin, 3, 2);
  // Spare width goes to the used-count column. Its labels are right-aligned, so the extra space
  // opens to the left of "0 z" and the pair stays together.
  counts->setColumnStretch(1, 1);

  QLabel* operatorLabel = MakeLabel(g, u"Operator GSM");
  operatorLabel->setBuddy(Combo_operator);
  QLabel* centreLabel = MakeLabel(g, u"Centrum SMS");
  centreLabel->setBuddy(Edit_operator);

  // Phones, limits, then operator and SMS centre from top to bottom. The final stretch takes any
  // spare height below the controls.
  auto* layout = new QVBoxLayout(g);
  layout->addLayout(phoneGrid);
  layout->addSpacing(4);
  layout->addLayout(counts);
  layout->addSpacing(4);
  layout->addWidget(operatorLabel);
  layout->addWidget(Combo_operator);
  layout->addWidget(centreLabel);
  layout->addWidget(Edit_operator);
  layout->addStretch(1);
}

// The page's grid has column numbers 1 to 8 in row 0 and the row captions in column 0. Each
// checkbox goes to grid cell (row + 1, col + 1) and to Matrix[row][tab][col].
QWidget* TMainUi::BuildMatrixPage(QWidget* parent, MatrixTab tab) {
  auto* page = new QWidget(parent);
  page->setObjectName(tab == kTabSms ? QStringLiteral("TabSMS") : QStringLiteral("TabVoice"));
  // The name letter is T on the kTabSms page and S on the kTabVoice page. Two pages with the same
  // row and column therefore get distinct object names.
  const QChar tabLetter = tab == kTabSms ? QLatin1Char('T') : QLatin1Char('S');
  auto* grid = new QGridLayout(page);
  grid->setHorizontalSpacing(2);
  for (int col = 0; col < kMatrixColumns; ++col) {
    grid->addWidget(MakeLabel(page, QString::number(col + 1)), 0, col + 1, Qt::AlignHCenter);
  }
  for (int row = 0; row < kMatrixRows; ++row) {
    grid->addWidget(MakeLabel(page, QStringView(kMatrixRowLabels[row])), row + 1, 0);
    for (int col = 0; col < kMatrixColumns; ++col) {
      // For example, row 2, tab kTabVoice and col 2 give "Box" + "T1" + "S" + "3", which is
      // "BoxT1S3". That box sits in grid row 3, column 3.
      const QString name = QStringLiteral("Box") + QLatin1String(kMatrixRowNames[row]) + tabLetter +
                           QString::number(col + 1);
      auto* box = new QCheckBox(page);
      box->setObjectName(name);
      Matrix[row][tab][col] = box;
      grid->addWidget(box, row + 1, col + 1, Qt::AlignHCenter);
    }
  }
  return page;
}

void TMainUi::BuildGroupOpcjeWejsc(QWidget* parent) {
  QGroupBox* g = GroupOpcjeWejsc = MakeGroup(parent, "GroupOpcjeWejsc", u"Opcje wejść");
  BoxAutoTest = MakeCheck(g, "BoxAutoTest", u"Automatyczny SMS na telefon nr.1");
  EditAutotest =
      MakeEdit(g, "EditAutotest",
               {.maxLength = kSmsTextLimit, .widthSample = kSmsTextSample, .stretch = true});
  // The text field starts disabled, whatever the state of BoxAutoTest.
  EditAutotest->setEnabled(false);
  IleTest =
      MakeEdit(g, "IleTest", {.maxLength = kNumberLimit, .text = u"24", .widthSample = kTwoDigits});

  TabSMSVoice = new QTabWidget(g);
  TabSMSVoice->setObjectName(QStringLiteral("TabSMSVoice"));
  // The pages are added SMS first, so tab index 0 is kTabSms and index 1 is kTabVoice, which
  // matches the enum values.
  TabSMSVoice->addTab(BuildMatrixPage(TabSMSVoice, kTabSms), QStringLiteral("SMS"));
  TabSMSVoice->addTab(BuildMatrixPage(TabSMSVoice, kTabVoice), QStringLiteral("Voice"));

  // The test text takes the spare width of the row, and the count field and its "h" caption stay
  // at their natural size.
  auto* testRow = new QHBoxLayout;
  testRow->addWidget(EditAutotest, 1);
  testRow->addWidget(IleTest);
  testRow->addWidget(MakeLabel(g, u"h"));
  auto* layout = new QVBoxLayout(g);
  layout->addWidget(BoxAutoTest);
  layout->addLayout(testRow);
  layout->addWidget(TabSMSVoice);
  layout->addStretch(1);
}

void TMainUi::BuildGroupOpcjeWyjsc(QWidget* parent) {
  QGroupBox* g = GroupOpcjeWyjsc = MakeGroup(parent, "GroupOpcjeWyjsc", u"Opcje wyjść");

  // One entry per output pairs each object name with the member it fills. This lets one loop build
  // OUT1 and OUT2 alike, so a name and its member pointer must stay in the same entry.
  struct Output {
    const char* group;
    QStringView title;
    const char* on;
    const char* off;
    const char* nc;
    const char* mono;
    const char* time;
    QStringView timeHint;
    const char* combo;
    QLineEdit** onEdit;
    QLineEdit** offEdit;
    QCheckBox** ncBox;
    QCheckBox** monoBox;
    QLineEdit** timeEdit;
    QComboBox** comboBox;
  };
  const std::array<Output, 2> outputs{{
      {"GroupOut1", u"OUT1", "Edit_Out1zal", "Edit_Out1wyl", "BoxOut1NC", "BoxOut1Mono", "Out1Czas",
       u"Czas aktywności wyjścia PK w trybie monostabilnym", "ComboOut1", &Edit_Out1zal,
       &Edit_Out1wyl, &BoxOut1NC, &BoxOut1Mono, &Out1Czas, &ComboOut1},
      {"GroupOut2", u"OUT2", "Edit_Out2zal", "Edit_Out2wyl", "BoxOut2NC", "BoxOut2Mono", "Out2Czas",
       u"Czas aktywności wyjścia OUT2 w trybie monostabilnym", "ComboOut2", &Edit_Out2zal,
       &Edit_Out2wyl, &BoxOut2NC, &BoxOut2Mono, &Out2Czas, &ComboOut2},
  }};

  auto* outputsRow = new QHBoxLayout;
  for (const Output& o : outputs) {
    QGroupBox* og = MakeGroup(g, o.group, o.title);
    // The on and off texts share these options. Both are limited to kShortTextLimit characters and
    // sized by the "WWWW" sample.
    const EditOptions text{.maxLength = kShortTextLimit, .widthSample = kShortText};
    *o.onEdit = MakeEdit(og, o.on, text);
    *o.offEdit = MakeEdit(og, o.off, text);
    *o.ncBox = MakeCheck(og, o.nc, u"NC", u"NC - zaznaczone");
    *o.monoBox = MakeCheck(og, o.mono, u"M/B", u"Monostabilny - zaznaczony");
    *o.timeEdit = MakeEdit(
        og, o.time,
        {.maxLength = kNumberLimit, .text = u"5", .hint = o.timeHint, .widthSample = kTwoDigits});
    *o.comboBox = MakeOutputCombo(og, o.combo);

    // Rows 0 to 5 hold the controls. The NC and M/B boxes share row 2 in columns 0 and 1, and the
    // caption and combo span both columns. Row 6 stretches to keep everything at the top.
    auto* grid = new QGridLayout(og);
    AddRow(grid, 0, MakeLabel(og, u"Zal"), *o.onEdit);
    AddRow(grid, 1, MakeLabel(og, u"Wyl"), *o.offEdit);
    grid->addWidget(*o.ncBox, 2, 0);
    grid->addWidget(*o.monoBox, 2, 1);
    AddRow(grid, 3, MakeLabel(og, u"T [s]"), *o.timeEdit);
    grid->addWidget(MakeLabel(og, u"Temp. steruje"), 4, 0, 1, 2);
    grid->addWidget(*o.comboBox, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    // The two output boxes sit side by side in outputsRow, OUT1 on the left.
    outputsRow->addWidget(og);
  }

  BoxPotw = MakeCheck(g, "BoxPotw", u"Wyślij potwierdzenie",
                      u"Czy wysłać SMS z potwierdzeniem wykonania operacji na wyjściach");
  EditPotw = MakeEdit(g, "EditPotw",
                      {.maxLength = kSmsTextLimit,
                       .text = u"OK",
                       .hint = u"Treść SMSa potwierdzającego wykonania operacji na wyjściach",
                       .widthSample = kSmsTextSample,
                       .stretch = true});
  // It starts disabled, like EditAutotest, whatever the state of BoxPotw.
  EditPotw->setEnabled(false);

  auto* layout = new QVBoxLayout(g);
  // The outputs row takes the spare height, so the confirmation controls stay at the bottom of the
  // group.
  layout->addLayout(outputsRow, 1);
  layout->addWidget(BoxPotw);
  layout->addWidget(EditPotw);
}

void TMainUi::BuildGroupCzujnik(QWidget* parent) {
  QGroupBox* g = GroupCzujnik = MakeGroup(parent, "GroupCzujnik", u"Czujnik temperatury");
  // The three alarm texts share one set of options: at most kEventTextLimit characters, sized by
  // the 30-character sample, and stretching with the group.
  const EditOptions text{
      .maxLength = kEventTextLimit, .widthSample = kEventTextSample, .stretch = true};
  Edit_T1a = MakeEdit(g, "Edit_T1a", text);
  Edit_T1ok = MakeEdit(g, "Edit_T1ok", text);
  Edit_T1n = MakeEdit(g, "Edit_T1n", text);
  auto* texts = new QGridLayout;
  AddRow(texts, 0, MakeLabel(g, u"Wysoka"), Edit_T1a);
  AddRow(texts, 1, MakeLabel(g, u"Norma"), Edit_T1ok);
  AddRow(texts, 2, MakeLabel(g, u"Niska"), Edit_T1n);

  // Stepped only by the spin buttons, never typed into.
  const auto value = [g](const char* name, QStringView start, QStringView sample) {
    return MakeEdit(g, name, {.text = start, .widthSample = sample, .readOnly = true});
  };
  // "-128" is the widest value these two fields are sized for, and they start at +8 and +2.
  Edit_T1Max = value("Edit_T1Max", u"+8", u"-128");
  Edit_T1Min = value("Edit_T1Min", u"+2", u"-128");
  Edit_T1Korekta = value("Edit_T1Korekta", u"+0,0", u"-31,75");
  // As wide as the correction field above it, so both spin buttons line up.
  TempZapisz = value("TempZapisz", u"60", u"-31,75");
  // The spins are made after all four fields because MakeSpin reads each field's height.
  SpinButton1 = MakeSpin(g, "SpinButton1", Edit_T1Max);
  SpinButton2 = MakeSpin(g, "SpinButton2", Edit_T1Min);
  SpinButton3 = MakeSpin(g, "SpinButton3", Edit_T1Korekta);
  SpinButton4 = MakeSpin(g, "SpinButton4", TempZapisz);

  auto* values = new QGridLayout;
  values->setHorizontalSpacing(2);
  // Each block takes three grid columns: caption, field and spin. The block at col 0 uses columns
  // 0 to 2 and the block at col 4 uses columns 4 to 6.
  const auto addValue = [&](int row, int col, QStringView caption, QLineEdit* field,
                            TSpinButton* spin) {
    QLabel* label = MakeLabel(g, caption);
    label->setBuddy(field);
    values->addWidget(label, row, col, Qt::AlignRight | Qt::AlignVCenter);
    values->addWidget(field, row, col + 1);
    values->addWidget(spin, row, col + 2);
  };
  addValue(0, 0, u"MAX", Edit_T1Max, SpinButton1);
  addValue(1, 0, u"MIN", Edit_T1Min, SpinButton2);
  addValue(0, 4, u"Korekta", Edit_T1Korekta, SpinButton3);
  addValue(1, 4, u"Zapis", TempZapisz, SpinButton4);
  // Column 3 is empty and only keeps the two blocks at least 10 pixels apart.
  values->setColumnMinimumWidth(3, 10);
  // The stretch in row 2 keeps the two value rows at the top when the group is taller than they
  // need.
  values->setRowStretch(2, 1);

  auto* layout = new QHBoxLayout(g);
  layout->addLayout(texts, 1);
  layout->addSpacing(8);
  layout->addLayout(values);
}

void TMainUi::BuildGroupWejscia(QWidget* parent) {
  QGroupBox* g = GroupWejscia = MakeGroup(parent, "GroupWejscia", u"Wejścia");
  struct Row {
    QStringView caption;
    const char* on;
    const char* off;
    QLineEdit** onEdit;
    QLineEdit** offEdit;
  };
  // Each entry pairs a caption with the object names and members of its on and off fields. Entry i
  // fills grid row i + 1, below the header in row 0.
  const std::array<Row, 4> rows{{
      {u"IN1", "Edit_IN1A", "Edit_IN1N", &Edit_IN1A, &Edit_IN1N},
      {u"IN2", "Edit_IN2A", "Edit_IN2N", &Edit_IN2A, &Edit_IN2N},
      {u"Bateria", "Edit_ACa", "Edit_ACn", &Edit_ACa, &Edit_ACn},
      {u"Zasilanie", "Edit_DCa", "Edit_DCn", &Edit_DCa, &Edit_DCn},
  }};
  const EditOptions text{
      .maxLength = kEventTextLimit, .widthSample = kEventTextSample, .stretch = true};
  auto* grid = new QGridLayout(g);
  grid->addWidget(MakeLabel(g, u"Wejście Załączone"), 0, 1);
  grid->addWidget(MakeLabel(g, u"Wejście Wyłączone"), 0, 2);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    *rows[i].onEdit = MakeEdit(g, rows[i].on, text);
    *rows[i].offEdit = MakeEdit(g, rows[i].off, text);
    grid->addWidget(MakeLabel(g, rows[i].caption), r, 0);
    grid->addWidget(*rows[i].onEdit, r, 1);
    grid->addWidget(*rows[i].offEdit, r, 2);
  }
  // Both text columns get equal stretch, so they share the spare width evenly and the caption
  // column keeps its natural size.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
}
