#pragma once

#include <QChartView>

// A chart view that zooms: a rectangle drawn with the left button zooms to
// it (the right button steps back out), the mouse wheel zooms the time axis
// in and out around the pointer.
class TChartView : public QChartView {
  Q_OBJECT

 public:
  explicit TChartView(QChart* chart, QWidget* parent = nullptr);

 protected:
  void wheelEvent(QWheelEvent* event) override;
};
