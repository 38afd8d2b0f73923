#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;

// Progress of a configuration transfer: a captionless window whose panel
// is shown while a transfer runs.
class TFormProgres : public QWidget {
  Q_OBJECT

 public:
  explicit TFormProgres(QWidget* parent = nullptr);

  QFrame* Panel_bar;
  QLabel* Label_Bar;
  QProgressBar* Bar;

 protected:
  void showEvent(QShowEvent* event) override;
};
