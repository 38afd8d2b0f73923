#include "app/ui/Colours.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// Which palette roles carry the background and the text of a widget.
struct Roles {
  QPalette::ColorRole background;
  QPalette::ColorRole extraBackground;  // also painted, or NoRole
  QPalette::ColorRole text;
  QPalette::ColorRole extraText;  // also painted, or NoRole
  bool fillsBackground;           // needs autoFillBackground to show it
};

constexpr Roles kFieldRoles{QPalette::Base, QPalette::NoRole, QPalette::Text, QPalette::NoRole,
                            false};
// A combo box draws its face from Button when it is not editable and its
// text field from Base when it is; both follow the one colour.
constexpr Roles kComboRoles{QPalette::Base, QPalette::Button, QPalette::Text, QPalette::ButtonText,
                            false};
constexpr Roles kSurfaceRoles{QPalette::Window, QPalette::NoRole, QPalette::WindowText,
                              QPalette::NoRole, true};

Roles RolesOf(const QWidget* w) {
  if (qobject_cast<const QComboBox*>(w))
    return kComboRoles;
  if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
      qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) {
    return kFieldRoles;
  }
  return kSurfaceRoles;
}

void SetRoles(QWidget* w, QPalette::ColorRole first, QPalette::ColorRole second, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(first, c);
  if (second != QPalette::NoRole)
    p.setColor(second, c);
  w->setPalette(p);
}

}  // namespace

QColor WindowColour() {
  return QApplication::palette().color(QPalette::Base);
}

QColor ButtonFaceColour() {
  return QApplication::palette().color(QPalette::Button);
}

void SetColour(QWidget* w, const QColor& c) {
  const Roles r = RolesOf(w);
  // The same colour again changes nothing: no repaint, no notice to
  // accessibility clients. Status frames repeat their colours all day.
  if (w->palette().color(r.background) == c &&
      (r.extraBackground == QPalette::NoRole || w->palette().color(r.extraBackground) == c) &&
      (!r.fillsBackground || w->autoFillBackground())) {
    return;
  }
  SetRoles(w, r.background, r.extraBackground, c);
  if (r.fillsBackground) {
    // Buttons (check boxes among them) fill from Button unless told otherwise.
    w->setBackgroundRole(r.background);
    w->setAutoFillBackground(true);
  }
}

QColor Colour(const QWidget* w) {
  return w->palette().color(RolesOf(w).background);
}

void SetTextColour(QWidget* w, const QColor& c) {
  const Roles r = RolesOf(w);
  if (w->palette().color(r.text) == c &&
      (r.extraText == QPalette::NoRole || w->palette().color(r.extraText) == c)) {
    return;
  }
  SetRoles(w, r.text, r.extraText, c);
}

QColor TextColour(const QWidget* w) {
  return w->palette().color(RolesOf(w).text);
}
