/*
 * Filters the events of the control that owns it and calls onEnter_ on each focus-in, unless the
 * focus came from the window activating, a popup or the menu bar.
 */
#include "EnterWatcher.h"

#include <QFocusEvent>
#include <QWidget>

EnterWatcher::EnterWatcher(QWidget& control, std::function<void()> onEnter)
    : QObject(&control), onEnter_(std::move(onEnter)) {
  control.installEventFilter(this);
}

void EnterWatcher::Watch(QWidget& control, std::function<void()> onEnter) {
  new EnterWatcher(control, std::move(onEnter));  // owned by the control
}

bool EnterWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    switch (static_cast<QFocusEvent*>(event)->reason()) {
      case Qt::ActiveWindowFocusReason:
      case Qt::PopupFocusReason:
      case Qt::MenuBarFocusReason:
        break;
      default:
        onEnter_();
    }
  }
  // The event always goes on to the control; nothing is consumed.
  return QObject::eventFilter(watched, event);
}
