#include "app/ui/CentreOnParent.h"

#include <QScreen>
#include <QWidget>

void CentreOnParent(QWidget* window) {
  const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  QRect area;
  if (parent != nullptr && parent->isVisible()) {
    area = parent->frameGeometry();
  } else if (const QScreen* screen = window->screen()) {
    area = screen->availableGeometry();
  } else {
    return;
  }
  // Before the first show the frame is not known yet; the client size is
  // close enough to centre by.
  const QSize size = window->frameGeometry().size().expandedTo(window->size());
  window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}
