#pragma once

#include <QStringView>
#include <QStyle>

#include <initializer_list>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// Small builders for the window layouts. Every control gets its object name
// here, since handlers and tests find controls by that name.
namespace uiparts {

struct EditOptions {
  int maxLength = 0;  // 0: no input limit
  QStringView text = {};
  QStringView hint = {};
  // The widest text the field must show whole; empty keeps the natural width.
  QStringView widthSample = {};
  bool stretch = false;  // may grow beyond the sample width
  bool readOnly = false;
  bool centred = false;
};

QLineEdit* MakeEdit(QWidget* parent, const char* name, const EditOptions& o);
QLabel* MakeLabel(QWidget* parent, QStringView text, const char* name = nullptr);
QPushButton* MakeButton(QWidget* parent, const char* name, QStringView text, QStringView hint = {});
QCheckBox* MakeCheck(QWidget* parent, const char* name, QStringView text, QStringView hint = {});
QGroupBox* MakeGroup(QWidget* parent, const char* name, QStringView title);
QToolButton* MakeToolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                            QStringView hint);

// Text displays whose text changes at run time keep the width of their
// longest text, so the window does not jump when a value arrives.
void ReserveWidth(QLabel* label, std::initializer_list<QStringView> texts);
void ReserveWidth(QLineEdit* edit, std::initializer_list<QStringView> texts);

// Width a line edit needs to show the text whole, frame included.
int LineEditWidth(const QLineEdit* edit, QStringView text);

}  // namespace uiparts
