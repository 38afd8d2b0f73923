#pragma once

#include <QWidget>

class QCategoryAxis;
class QChart;
class QLabel;
class QPushButton;
class QValueAxis;
class TChartView;

// "Wykres temperatury": the chart of the downloaded temperatures with its
// time and temperature axes, the buttons below it and a status line. A
// window of its own beside the main window; the owner fills the chart and
// connects the buttons.
class TFWykres : public QWidget {
  Q_OBJECT

 public:
  explicit TFWykres(QWidget* parent = nullptr);

  QChart* Chart;
  // Milliseconds since the epoch; the owner labels round local times.
  QCategoryAxis* AxisCzas;
  QValueAxis* AxisTemperatura;
  TChartView* ChartView;
  QPushButton* ButtonCalosc;  // "Cały zakres": the zoom undone
  QPushButton* ButtonZapisz;  // "Zapisz wykres…"
  QPushButton* ButtonDrukuj;
  QPushButton* ButtonZamknij;
  QLabel* LabelStatus;

 protected:
  void showEvent(QShowEvent* event) override;
};
