#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The serial ports of the system: port names beside their device names.
// The owner fills the two boxes and connects "Odświerz".
class TFormJakieCOM : public QDialog {
  Q_OBJECT

 public:
  explicit TFormJakieCOM(QWidget* parent = nullptr);

  QLabel* Label1;
  QPlainTextEdit* PortyCom;
  QPlainTextEdit* DevCom;
  QPushButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;
};
