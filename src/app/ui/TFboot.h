#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

// The firmware update window. The owner connects "Plik" and START; START
// starts disabled, the file name empty and the gauge hidden.
class TFboot : public QDialog {
  Q_OBJECT

 public:
  explicit TFboot(QWidget* parent = nullptr);

  QFrame* Panel1;
  QLabel* Label1;
  QPushButton* Button1;  // "Plik"
  QPushButton* ButtonStart;
  QLabel* LabelNazwaPliku;
  QProgressBar* BarBoot;

 protected:
  void showEvent(QShowEvent* event) override;
};
