// The always-visible left column: connection, device options, modem, live
// status and the event register.
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QPlainTextEdit>
#include <QToolButton>

#include "app/ui/Colours.h"
#include "app/ui/TMainUi.h"
#include "app/ui/UiParts.h"

using namespace uiparts;

namespace {

// Port names on this system are device paths or short link names.
constexpr int kPortComboChars = 22;
// The event pane keeps at least this height, and its text has a fixed pixel size rather than a
// point size.
constexpr int kEventPaneMinHeight = 250;
constexpr int kEventPanePixelSize = 13;
constexpr int kPanelMinHeight = 20;

// The panel paints its own background, so a colour set in its palette is shown; a QLabel does not
// fill its background otherwise. The minimum height keeps the raised frame visible even when the
// panel is empty.
QLabel* MakeStatusPanel(QWidget* parent, const char* name, QStringView text) {
  QLabel* p = MakeLabel(parent, text, name);
  p->setAlignment(Qt::AlignCenter);
  p->setFrameStyle(QFrame::Panel | QFrame::Raised);
  p->setAutoFillBackground(true);
  p->setMinimumHeight(kPanelMinHeight);
  return p;
}

// Only the Highlight role is changed. Whether that colours the filled part depends on the widget
// style in use.
void SetChunkColour(QProgressBar* bar, const QColor& c) {
  QPalette p = bar->palette();
  p.setColor(QPalette::Highlight, c);
  bar->setPalette(p);
}

}  // namespace

void TMainUi::BuildPanelKomunikacji(QWidget* parent) {
  // The group has no title, and its two rows are held together by the frame alone.
  QGroupBox* g = PanelKomunikacji = MakeGroup(parent, "PanelKomunikacji", {});
  ButtonCom = MakeButton(g, "ButtonCom", u"COM?");
  ComCombo = new QComboBox(g);
  ComCombo->setObjectName(QStringLiteral("ComCombo"));
  // A fixed width: the list of ports must not resize the window.
  ComCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  ComCombo->setMinimumContentsLength(kPortComboChars);
  QLabel* hasloLabel = MakeLabel(g, u"HASŁO");
  // The field allows four characters, and its five-digit width sample leaves a character to spare.
  Edit_haslo = MakeEdit(g, "Edit_haslo",
                        {.maxLength = 4,
                         .text = u"6913",
                         .hint = u"Hasło dostępu (4 cyfry)",
                         .widthSample = u"00000",
                         .centred = true});
  hasloLabel->setBuddy(Edit_haslo);
  BoxSerwis = MakeCheck(g, "BoxSerwis", u"ser");
  Button_polacz = MakeButton(g, "Button_polacz", u"POŁĄCZ", u"Połącz do sterownika ZKOM");
  // Both buttons are built disabled or enabled here only; swapping these states on connect and
  // disconnect is left to the window class.
  Button_rozlacz = MakeButton(g, "Button_rozlacz", u"ROZŁĄCZ", u"Rozłącz od sterownika  ZKOM");
  // Nothing is connected yet.
  Button_rozlacz->setEnabled(false);
  Edit_status =
      MakeEdit(g, "Edit_status", {.text = u"ROZŁĄCZONY", .readOnly = true, .centred = true});
  // The width covers both state texts, so switching between them never resizes the row.
  ReserveWidth(Edit_status, {u"ROZŁĄCZONY", u"POŁĄCZONY"});
  Edit_logon =
      MakeEdit(g, "Edit_logon", {.text = u"WYLOGOWANY", .readOnly = true, .centred = true});
  ReserveWidth(Edit_logon, {u"WYLOGOWANY", u"ZALOGOWANY"});
  // These two fields are read-only displays, so Tab skips them.
  for (QLineEdit* e : {Edit_status, Edit_logon})
    e->setFocusPolicy(Qt::NoFocus);
  Icon_get = MakeToolButton(g, "Icon_get", QStyle::SP_ArrowDown, u"Odczytaj konfiguracje z ZKOM");
  Icon_put = MakeToolButton(g, "Icon_put", QStyle::SP_ArrowUp, u"Zapisz konfiguracje do ZKOM");
  SpeedButton2 = MakeToolButton(g, "SpeedButton2", QStyle::SP_DialogOpenButton,
                                u"Otwórz konfiguracje z pliku");
  SpeedButton1 = MakeToolButton(g, "SpeedButton1", QStyle::SP_DialogSaveButton,
                                u"Zapisz konfiguracje do pliku");

  auto* portRow = new QHBoxLayout;
  portRow->addWidget(ButtonCom);
  // The port combo takes the spare width of the row. Its minimum contents length still keeps it
  // from shrinking below kPortComboChars characters.
  portRow->addWidget(ComCombo, 1);
  portRow->addSpacing(6);
  portRow->addWidget(hasloLabel);
  portRow->addWidget(Edit_haslo);
  portRow->addSpacing(6);
  portRow->addWidget(Button_polacz);
  portRow->addWidget(Button_rozlacz);

  auto* stateRow = new QHBoxLayout;
  stateRow->addWidget(BoxSerwis);
  stateRow->addStretch(1);
  stateRow->addWidget(Edit_status);
  stateRow->addWidget(Edit_logon);
  stateRow->addStretch(1);
  // The two device transfer buttons come first, then the file open and save buttons, at the right
  // end of the state row.
  for (QToolButton* b : {Icon_get, Icon_put, SpeedButton2, SpeedButton1})
    stateRow->addWidget(b);

  auto* layout = new QVBoxLayout(g);
  layout->addLayout(portRow);
  layout->addLayout(stateRow);
}

void TMainUi::BuildGroupOpcje(QWidget* parent) {
  QGroupBox* g = GroupOpcje = MakeGroup(parent, "GroupOpcje", u"Opcje TQ-7");
  TextWersja = MakeLabel(g, u"TQ-7 v ...", "TextWersja");
  TextWersja->setToolTip(QStringLiteral("Wersja frimware w sterowniku ZKOM"));
  // Widest version the login reply can announce.
  ReserveWidth(TextWersja, {u"TQ-7 v ...", u"TQ-7 v 21.7"});
  Button_zmiana_hasla = MakeButton(g, "Button_zmiana_hasla", u"Zmiana hasła");
  ButtonFirmware = MakeButton(g, "ButtonFirmware", u"Aktualizacja");
  ButtonRestart = MakeButton(g, "ButtonRestart", u"Restart TQ-8");
  ButtonResetlimit =
      MakeButton(g, "ButtonResetlimit", u"Zeruj liczniki", u"Zeruje liczniki SMS i Voice");
  ButtonZegar = MakeButton(g, "ButtonZegar", u"Ustaw Zegar");

  // Two rows of three: the version label and two buttons on top, and three more buttons below.
  auto* grid = new QGridLayout(g);
  grid->addWidget(TextWersja, 0, 0);
  grid->addWidget(Button_zmiana_hasla, 0, 1);
  grid->addWidget(ButtonFirmware, 0, 2);
  grid->addWidget(ButtonRestart, 1, 0);
  grid->addWidget(ButtonResetlimit, 1, 1);
  grid->addWidget(ButtonZegar, 1, 2);
}

void TMainUi::BuildGroupModem(QWidget* parent) {
  QGroupBox* g = GroupModem = MakeGroup(parent, "GroupModem", u"Modem GSM");
  StatusBar = new QStatusBar(g);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setSizeGripEnabled(false);
  // Hiding the bar while the status is off must not move the rest.
  QSizePolicy keep = StatusBar->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  StatusBar->setSizePolicy(keep);
  StatusBarPanel = MakeLabel(StatusBar, {}, "StatusBarPanel");
  StatusBarPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ReserveWidth(StatusBarPanel, {u"Logowanie do sieci GSM", u"Załączenie modemu GSM",
                                u"Wykrywanie modemu GSM", u"Połączony z siecią GSM"});
  // A stretch of 1 lets the single panel fill the status bar's width.
  StatusBar->addWidget(StatusBarPanel, 1);

  QLabel* signalLabel = MakeLabel(g, u"Syg. GSM:");
  BarRSSI = new QProgressBar(g);
  BarRSSI->setObjectName(QStringLiteral("BarRSSI"));
  // Signal values from 0 to 20 fill the bar, and no percentage text is drawn.
  BarRSSI->setRange(0, 20);
  BarRSSI->setValue(0);
  BarRSSI->setTextVisible(false);
  SetChunkColour(BarRSSI, kBlue);
  LabelZd = MakeLabel(g, u"Zd: 0", "LabelZd");
  LabelZd->setToolTip(QStringLiteral("Ilość zdarzeń do obsługi"));
  // The width covers up to three digits, so a growing count does not move the label.
  ReserveWidth(LabelZd, {u"Zd: 0", u"Zd: 255"});

  auto* signalRow = new QHBoxLayout;
  signalRow->addWidget(signalLabel);
  signalRow->addWidget(BarRSSI, 1);
  auto* layout = new QVBoxLayout(g);
  layout->addWidget(StatusBar);
  layout->addLayout(signalRow);
  layout->addWidget(LabelZd);
}

void TMainUi::BuildGroupStan(QWidget* parent) {
  QGroupBox* g = GroupStan = MakeGroup(parent, "GroupStan", u"Stan");
  // All three values are read-only and centred. Each field reserves the width of its longest
  // expected text, so updates never resize the row.
  const EditOptions display{.readOnly = true, .centred = true};
  Temp1 = MakeEdit(g, "Temp1", display);
  ReserveWidth(Temp1, {u"255.99"});
  Ubat = MakeEdit(g, "Ubat", display);
  ReserveWidth(Ubat, {u"Naladowana", u"Ladowanie", u"Praca"});
  Batile = MakeLabel(g, u"%", "Batile");
  ReserveWidth(Batile, {u"%", u"255%"});
  Uzs = MakeEdit(g, "Uzs", display);
  ReserveWidth(Uzs, {u"Brak", u"OK"});
  for (QLineEdit* e : {Temp1, Ubat, Uzs})
    e->setFocusPolicy(Qt::NoFocus);
  PanelIN1 = MakeStatusPanel(g, "PanelIN1", u"In1");
  PanelIN2 = MakeStatusPanel(g, "PanelIN2", u"In2");
  PanelPK = MakeStatusPanel(g, "PanelPK", u"Out1");
  PanelOut2 = MakeStatusPanel(g, "PanelOut2", u"Out2");

  auto* values = new QHBoxLayout;
  values->addWidget(MakeLabel(g, u"Temperatura"));
  values->addWidget(Temp1);
  values->addStretch(1);
  values->addWidget(MakeLabel(g, u"Bateria"));
  values->addWidget(Ubat);
  values->addWidget(Batile);
  values->addStretch(1);
  values->addWidget(MakeLabel(g, u"Zasilanie 5V"));
  values->addWidget(Uzs);
  auto* panels = new QHBoxLayout;
  // Equal stretch gives the four state panels the same width across the group.
  for (QLabel* p : {PanelIN1, PanelIN2, PanelPK, PanelOut2})
    panels->addWidget(p, 1);
  auto* layout = new QVBoxLayout(g);
  layout->addLayout(values);
  layout->addLayout(panels);
}

void TMainUi::BuildGroupRejestr(QWidget* parent) {
  QGroupBox* g = GroupRejestr = MakeGroup(parent, "GroupRejestr", u"Rejestr zdarzeń");
  ButtonPobierz = MakeButton(g, "ButtonPobierz", u"POBIERZ");
  ButtonSTOP = MakeButton(g, "ButtonSTOP", u"STOP");
  TempBar = new QProgressBar(g);
  TempBar->setObjectName(QStringLiteral("TempBar"));
  // The download bar starts empty on a range of 0 to 100, with no text.
  TempBar->setRange(0, 100);
  TempBar->setValue(0);
  TempBar->setTextVisible(false);
  ButtonKasuj = MakeButton(g, "ButtonKasuj", u"KASUJ ");
  ButtonCLR = MakeButton(g, "ButtonCLR", u"CLR");
  Button1 = MakeButton(g, "Button1", u"Drukuj");
  ButtonZapisz = MakeButton(g, "ButtonZapisz", u"Zapisz do pliku");

  // Line-based layout: appending costs the same for the last line as for
  // the first, also with thousands of coloured lines.
  trm = new QPlainTextEdit(g);
  trm->setObjectName(QStringLiteral("trm"));
  // The scroll bar is always shown, so the text width does not jump when the pane first overflows.
  trm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont paneFont(QStringLiteral("Arial"));
  paneFont.setPixelSize(kEventPanePixelSize);
  trm->setFont(paneFont);
  trm->setMinimumHeight(kEventPaneMinHeight);

  auto* downloadRow = new QHBoxLayout;
  downloadRow->addWidget(ButtonPobierz);
  downloadRow->addWidget(ButtonSTOP);
  downloadRow->addWidget(TempBar, 1);
  auto* paneRow = new QHBoxLayout;
  paneRow->addWidget(ButtonKasuj);
  paneRow->addWidget(ButtonCLR);
  paneRow->addWidget(Button1);
  paneRow->addStretch(1);
  paneRow->addWidget(ButtonZapisz);
  auto* layout = new QVBoxLayout(g);
  layout->addLayout(downloadRow);
  layout->addLayout(paneRow);
  // The pane takes all spare height, so the button rows stay at their natural size above it.
  layout->addWidget(trm, 1);
}
