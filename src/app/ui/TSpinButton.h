#pragma once

#include <QWidget>

class QToolButton;

// Two stacked arrow buttons that step the value of the field beside them.
// The owner decides what a step means; this widget only reports the presses.
class TSpinButton : public QWidget {
  Q_OBJECT

 public:
  explicit TSpinButton(QWidget* parent = nullptr);

  QToolButton* UpButton() const { return Up_; }
  QToolButton* DownButton() const { return Down_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void UpClick();
  void DownClick();

 private:
  QToolButton* Up_;
  QToolButton* Down_;
};
