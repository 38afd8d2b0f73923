#include "QtPrompts.h"

#include <QApplication>
#include <QMessageBox>

namespace {

int Show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
         QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, QApplication::applicationDisplayName(), text, buttons, parent);
  return box.exec();
}

}  // namespace

void QtPrompts::Beep() {
  QApplication::beep();
}

void QtPrompts::ShowError(const QString& text) {
  Show(parent_, QMessageBox::Critical, text, QMessageBox::Ok);
}

void QtPrompts::ShowInformation(const QString& text) {
  Show(parent_, QMessageBox::Information, text, QMessageBox::Ok);
}

void QtPrompts::ShowMessage(const QString& text) {
  Show(parent_, QMessageBox::NoIcon, text, QMessageBox::Ok);
}

bool QtPrompts::AskWarning(const QString& text) {
  return Show(parent_, QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}
