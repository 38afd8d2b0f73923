/*
 * One table gives each named control its enabled flag in window states A to D and the operation
 * that switches it. The constructor resolves every name to an object once, and Apply sets the
 * "enabled" property on the rows that belong to one operation, leaving the other rows as they are.
 */
#include "TControlStates.h"

#include <QVariant>

#include <stdexcept>
#include <string>

namespace {

using S = SwitchedBy;
// Short names that keep each row of the table on one line.
constexpr bool on = true, off = false;

// Columns: A disconnected, B connected and logged out, C logged in,
// D downloading the register. "POŁĄCZ" in state A also needs a chosen port;
// the port list sees to that.
constexpr ControlStateRow kRows[] = {
    {"ComCombo", {on, off, off, off}, S::Link},
    {"Button_rozlacz", {off, on, on, on}, S::Link},
    {"Button_polacz", {on, on, off, off}, S::Login},
    {"Edit_haslo", {on, on, off, on}, S::Login},
    {"Button_zmiana_hasla", {off, off, on, off}, S::Login},
    {"ButtonRestart", {off, off, on, off}, S::Login},
    {"ButtonResetlimit", {off, off, on, off}, S::Login},
    {"ButtonZegar", {off, off, on, off}, S::Login},
    {"ButtonPobierz", {off, off, on, on}, S::Login},
    {"ButtonSTOP", {off, off, on, on}, S::Login},
    {"ButtonCLR", {off, off, on, off}, S::Login},
    {"ButtonZapisz", {off, off, on, off}, S::Login},
    {"ButtonKasuj", {off, off, on, off}, S::Login},
    {"ButtonKonfig", {on, on, on, off}, S::Login},
    {"ButtonFirmware", {on, on, on, off}, S::Login},
    {"Icon_get", {off, off, on, off}, S::Login},
    {"Icon_put", {off, off, on, off}, S::Login},
    {"Pobierz1", {off, off, on, off}, S::Login},
    {"Zapisz1", {off, off, on, off}, S::Login},
    {"SpeedButton1", {on, on, on, on}, S::Never},
    {"SpeedButton2", {on, on, on, on}, S::Never},
    {"Odczyt1", {on, on, on, on}, S::Never},
    {"Zapis1", {on, on, on, on}, S::Never},
    {"Oprogramie1", {on, on, on, on}, S::Never},
    {"Wykres1", {on, on, on, on}, S::Never},
    {"EksportCSV1", {on, on, on, on}, S::Never},
    {"Button1", {on, on, on, on}, S::Never},
    {"ButtonCom", {on, on, on, on}, S::Never},
    {"BoxSerwis", {on, on, on, on}, S::Never},
};

}  // namespace

// Exposes the static table itself, in table order.
std::span<const ControlStateRow> TControlStates::Rows() {
  return kRows;
}

// Roots are searched in the order given, and the first root that holds the name wins.
TControlStates::TControlStates(std::initializer_list<const QObject*> roots) {
  for (const ControlStateRow& row : kRows) {
    QObject* object = nullptr;
    for (const QObject* root : roots) {
      if (object == nullptr)
        object = root->findChild<QObject*>(QString::fromLatin1(row.name));
    }
    if (object == nullptr)
      throw std::logic_error(std::string("no control named ") + row.name);
    // row points into the static kRows, so the pointer stays valid for the object's whole life.
    controls_.push_back({object, &row});
  }
}

// Sets the enabled property through Qt's property system, which reaches widgets and menu actions
// alike. A control already destroyed leaves a null QPointer and is skipped. For example,
// ButtonPobierz in state D is switched on.
void TControlStates::Apply(WindowState state, SwitchedBy by) const {
  for (const Control& control : controls_) {
    if (control.row->by == by && control.object)
      control.object->setProperty("enabled", QVariant(On(*control.row, state)));
  }
}
