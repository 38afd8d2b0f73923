#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The password change dialog. "Anuluj" closes it; the owner connects
// "Zapisz" and gives the field its input rule.
class TFhaslo_nowe : public QDialog {
  Q_OBJECT

 public:
  explicit TFhaslo_nowe(QWidget* parent = nullptr);

  QFrame* Panel1;
  QLabel* Label1;
  QLineEdit* Edit_haslo_nowe;
  QPushButton* Button1;  // "Zapisz"
  QPushButton* Button2;  // "Anuluj"

 protected:
  void showEvent(QShowEvent* event) override;
};
