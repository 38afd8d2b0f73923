/*
 * Filters the events of the control that owns it and calls onLeave_ on each focus-out, unless it
 * is caused by window deactivation, a popup or the menu bar.
 */
#include "LeaveWatcher.h"

#include <QFocusEvent>
#include <QWidget>

LeaveWatcher::LeaveWatcher(QWidget& control, std::function<void()> onLeave)
    : QObject(&control), onLeave_(std::move(onLeave)) {
  control.installEventFilter(this);
}

void LeaveWatcher::Watch(QWidget& control, std::function<void()> onLeave) {
  new LeaveWatcher(control, std::move(onLeave));  // owned by the control
}

bool LeaveWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    switch (static_cast<QFocusEvent*>(event)->reason()) {
      case Qt::ActiveWindowFocusReason:
      case Qt::PopupFocusReason:
      case Qt::MenuBarFocusReason:
        break;
      default:
        onLeave_();
    }
  }
  // The event always goes on to the control.
  return QObject::eventFilter(watched, event);
}
