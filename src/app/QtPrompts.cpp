/*
 * Implements the prompts with modal Qt dialogs parented to parent_. Each message box is built on
 * the stack and run until it closes; the file dialogs return the chosen path, or an empty string
 * when cancelled.
 */
#include "QtPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The box's title says what kind of message it is, as the desktop's own do.
int Show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
         QMessageBox::StandardButtons buttons) {
  // Blocks until the box closes and returns the standard button that was pressed.
  QMessageBox box(icon, title, text, buttons, parent);
  return box.exec();
}

// Open mode allows only an existing file and save mode any name. Returns an empty string if the
// dialog is cancelled or nothing is chosen, otherwise the first selected file.
QString AskFileName(QWidget* parent, QFileDialog::AcceptMode mode, const QStringList& filters,
                    const QString& defaultSuffix, const QString& folder) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(defaultSuffix);
  dialog.setDirectory(folder);
  // Saving over a file of the chosen name replaces it; no question between.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace

void QtPrompts::Beep() {
  QApplication::beep();
}

void QtPrompts::ShowError(const QString& text) {
  Show(parent_, QMessageBox::Critical, QStringLiteral("Błąd"), text, QMessageBox::Ok);
}

void QtPrompts::ShowInformation(const QString& text) {
  Show(parent_, QMessageBox::Information, QStringLiteral("Informacja"), text, QMessageBox::Ok);
}

void QtPrompts::ShowMessage(const QString& text) {
  // With no parent the box has no title; otherwise it takes the title of the window the parent
  // sits in.
  const QString title = parent_ ? parent_->window()->windowTitle() : QString();
  Show(parent_, QMessageBox::NoIcon, title, text, QMessageBox::Ok);
}

// True only for Yes; No, or closing the box, gives false.
bool QtPrompts::AskWarning(const QString& text) {
  return Show(parent_, QMessageBox::Warning, QStringLiteral("Ostrzeżenie"), text,
              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtPrompts::ShowWarning(const QString& text) {
  Show(parent_, QMessageBox::Warning, QStringLiteral("Ostrzeżenie"), text, QMessageBox::Ok);
}

QString QtPrompts::AskOpenFileName(const QStringList& filters, const QString& folder) {
  return AskFileName(parent_, QFileDialog::AcceptOpen, filters, {}, folder);
}

QString QtPrompts::AskSaveFileName(const QStringList& filters, const QString& defaultSuffix,
                                   const QString& folder) {
  return AskFileName(parent_, QFileDialog::AcceptSave, filters, defaultSuffix, folder);
}

// The dialog changes printer in place; true means the user accepted it.
bool QtPrompts::AskPrinter(QPrinter& printer) {
  QPrintDialog dialog(&printer, parent_);
  return dialog.exec() == QDialog::Accepted;
}
