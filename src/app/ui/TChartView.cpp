#include "app/ui/TChartView.h"

#include <QWheelEvent>

#include <cmath>

namespace {

// One notch of a common wheel zooms by this factor.
constexpr double kNotchFactor = 1.25;
constexpr double kNotchDelta = 120.0;

}  // namespace

TChartView::TChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
  setRubberBand(QChartView::RectangleRubberBand);
  setRenderHint(QPainter::Antialiasing);
}

void TChartView::wheelEvent(QWheelEvent* event) {
  const QRectF area = chart()->plotArea();
  const QPointF at = chart()->mapFromScene(mapToScene(event->position().toPoint()));
  const double notches = event->angleDelta().y() / kNotchDelta;
  if (notches == 0 || !area.contains(at)) {
    QChartView::wheelEvent(event);
    return;
  }
  // The moment under the pointer stays where it is; the rectangle shown
  // next is narrower (wheel away) or wider (wheel towards) around it.
  const double share = std::pow(kNotchFactor, -notches);
  QRectF next = area;
  next.setLeft(at.x() - (at.x() - area.left()) * share);
  next.setRight(at.x() + (area.right() - at.x()) * share);
  chart()->zoomIn(next);
  event->accept();
}
