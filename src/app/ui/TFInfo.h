#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "O programie": name and version of the program and the maker's service contact.
class TFInfo : public QDialog {
  Q_OBJECT

 public:
  explicit TFInfo(QWidget* parent = nullptr);

  QLabel* Title;
  QPushButton* ButtonOK;

 protected:
  void showEvent(QShowEvent* event) override;
};
