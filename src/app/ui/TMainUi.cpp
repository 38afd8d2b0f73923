/*
 * Builds the main window's widgets and menu. setupUi creates every group, lays them out as a left
 * column that is always shown beside five configuration groups, and fixes the window to the size
 * of what is visible. It then builds the menu, sets the start colours and hides the configuration
 * groups, so the window first appears as narrow as the left column. SetStartColours touches fields
 * of every group and so runs only after all Build calls. ConfigGroups and PhoneEdits hand out the
 * five groups and the eight phone fields as fixed arrays.
 */
#include "app/ui/TMainUi.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "app/ui/Colours.h"

namespace {

// The left column never gets narrower than this, whatever the font.
constexpr int kLeftColumnMinWidth = 489;

// Adds a named entry to the menu; the menu owns the returned action.
QAction* AddAction(QMenu* menu, const char* name, QStringView text) {
  QAction* a = menu->addAction(text.toString());
  a->setObjectName(QLatin1String(name));
  return a;
}

// Adds a named menu to the bar, which owns it.
QMenu* AddMenu(QMenuBar* bar, const char* name, QStringView title) {
  QMenu* m = bar->addMenu(title.toString());
  m->setObjectName(QLatin1String(name));
  return m;
}

}  // namespace

void TMainUi::setupUi(QMainWindow* window) {
  window->setWindowTitle(QStringLiteral("TQ-8 Konfig v 0.0"));

  auto* central = new QWidget(window);
  central->setObjectName(QStringLiteral("centralWidget"));

  BuildPanelKomunikacji(central);
  BuildGroupOpcje(central);
  BuildGroupModem(central);
  BuildGroupStan(central);
  ButtonKonfig = new QPushButton(QStringLiteral("Konfiguracja"), central);
  ButtonKonfig->setObjectName(QStringLiteral("ButtonKonfig"));
  ButtonKonfig->setAutoDefault(false);
  BuildGroupRejestr(central);

  BuildGroupNumery(central);
  BuildGroupOpcjeWejsc(central);
  BuildGroupOpcjeWyjsc(central);
  BuildGroupCzujnik(central);
  BuildGroupWejscia(central);

  // Left column: always visible.
  auto* left = new QVBoxLayout;
  left->addWidget(PanelKomunikacji);
  auto* optionsRow = new QHBoxLayout;
  // Opcje takes the spare width of the row; Modem keeps its preferred width.
  optionsRow->addWidget(GroupOpcje, 1);
  optionsRow->addWidget(GroupModem);
  left->addLayout(optionsRow);
  left->addWidget(GroupStan);
  left->addWidget(ButtonKonfig);
  // The register group takes all spare height of the left column.
  left->addWidget(GroupRejestr, 1);
  // Set on the top panel, the minimum widens the whole vertical column to it.
  PanelKomunikacji->setMinimumWidth(kLeftColumnMinWidth);

  // Right side: the configuration groups. Hidden widgets take no room in a
  // layout, so with all five hidden the window is as narrow as the left column.
  auto* inOutRow = new QHBoxLayout;
  inOutRow->addWidget(GroupOpcjeWejsc);
  inOutRow->addWidget(GroupOpcjeWyjsc);
  auto* middle = new QVBoxLayout;
  middle->addLayout(inOutRow, 1);
  middle->addWidget(GroupCzujnik);
  auto* upper = new QHBoxLayout;
  upper->addWidget(GroupNumery);
  // The stack of input, output and sensor groups takes the spare width beside Numery.
  upper->addLayout(middle, 1);
  auto* right = new QVBoxLayout;
  right->addLayout(upper, 1);
  right->addWidget(GroupWejscia);

  auto* top = new QHBoxLayout(central);
  top->addLayout(left);
  top->addLayout(right);
  // The window follows its visible contents: narrow at start, wider while
  // the configuration groups are shown.
  top->setSizeConstraint(QLayout::SetFixedSize);
  window->setCentralWidget(central);

  BuildMenu(window);
  // The main window's own layout is fixed too; otherwise it would keep its old size when the
  // central widget grows or shrinks.
  window->layout()->setSizeConstraint(QLayout::SetFixedSize);

  SetStartColours();
  // Hidden after the layout is built, so the first show already has the width of the left column
  // alone.
  for (QGroupBox* g : ConfigGroups())
    g->hide();
}

void TMainUi::BuildMenu(QMainWindow* window) {
  QMenuBar* bar = window->menuBar();
  bar->setObjectName(QStringLiteral("MainMenu"));
  QMenu* plik = AddMenu(bar, "Plik1", u"Plik");
  Odczyt1 = AddAction(plik, "Odczyt1", u"Odczyt");
  Zapis1 = AddAction(plik, "Zapis1", u"Zapis");
  QMenu* dane = AddMenu(bar, "Dane1", u"Dane");
  // Both menus have an entry captioned "Odczyt"; only their object names and members tell them
  // apart.
  Pobierz1 = AddAction(dane, "Pobierz1", u"Odczyt");
  Zapisz1 = AddAction(dane, "Zapisz1", u"Zapisz");
  dane->addSeparator();
  Wykres1 = AddAction(dane, "Wykres1", u"Wykres temperatury");
  EksportCSV1 = AddAction(dane, "EksportCSV1", u"Eksport CSV…");
  QMenu* info = AddMenu(bar, "Info1", u"Info");
  Oprogramie1 = AddAction(info, "Oprogramie1", u"O programie");
}

void TMainUi::SetStartColours() {
  // Rest colours of the configuration fields; a field returns to its colour
  // whenever its value agrees with the device again.
  for (QWidget* w :
       {Edit_IN1N, Edit_IN2N, Edit_T1ok, Edit_ACn, Edit_DCn, Edit_Out1wyl, Edit_Out2wyl}) {
    // SetColour returns at once when a colour is already set, so setting the same colours again
    // repaints nothing.
    SetColour(w, kLightGreen);
  }
  for (QWidget* w :
       {Edit_IN1A, Edit_IN2A, Edit_T1a, Edit_ACa, Edit_DCa, Edit_Out1zal, Edit_Out2zal}) {
    SetColour(w, kLightOrange);
  }
  for (QWidget* w :
       {Edit_Tel1, Edit_Tel2, Edit_Tel3, Edit_Tel4, Edit_Tel5, Edit_Tel6, Edit_Tel7, Edit_Tel8}) {
    SetColour(w, kLightYellow);
  }
  // Each element is cast to QWidget* because the list mixes a combo box with line edits and a
  // label, and a braced list needs one element type.
  for (QWidget* w : {static_cast<QWidget*>(Combo_operator), static_cast<QWidget*>(Edit_operator),
                     static_cast<QWidget*>(Edit_pin), static_cast<QWidget*>(Edit_LimitSMS),
                     static_cast<QWidget*>(Edit_LimitVoice), static_cast<QWidget*>(JakiStan)}) {
    SetColour(w, kLightYellow);
  }
  SetColour(Edit_T1n, kSkyBlue);
  // These fields rest in the palette's window colour and not in a fixed colour.
  for (QWidget* w : {Edit_T1Min, Edit_T1Max, Edit_T1Korekta})
    SetColour(w, WindowColour());

  // The neutral status display of a window that is not connected.
  SetColour(Edit_status, kRed);
  SetColour(Edit_logon, kRed);
  for (QWidget* w : {Temp1, Ubat, Uzs})
    SetColour(w, kGrey);
  for (QWidget* w : {PanelIN1, PanelIN2, PanelPK, PanelOut2})
    SetColour(w, ButtonFaceColour());
  // Only the version text is greyed; its background is left as it is.
  SetTextColour(TextWersja, kGrey);
}

std::array<QGroupBox*, 5> TMainUi::ConfigGroups() const {
  // The order here is not the layout order: Numery, Wejscia, OpcjeWejsc, Czujnik, OpcjeWyjsc.
  return {GroupNumery, GroupWejscia, GroupOpcjeWejsc, GroupCzujnik, GroupOpcjeWyjsc};
}

std::array<QLineEdit*, 8> TMainUi::PhoneEdits() const {
  // In number order: index 0 is Edit_Tel1 and index 7 is Edit_Tel8.
  return {Edit_Tel1, Edit_Tel2, Edit_Tel3, Edit_Tel4, Edit_Tel5, Edit_Tel6, Edit_Tel7, Edit_Tel8};
}
