#pragma once

#include <QWidget>

class QLabel;

// Notice shown while a serial port opens. It never takes the focus away
// from the main window.
class TFormCom : public QWidget {
  Q_OBJECT

 public:
  explicit TFormCom(QWidget* parent = nullptr);

  QLabel* Label1;

 protected:
  void showEvent(QShowEvent* event) override;
};
