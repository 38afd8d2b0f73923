/*
 * One watcher type serves both directions: type_ selects focus-in or focus-out, and act_ runs on
 * each such event, unless it comes from the window activating or deactivating, a popup or the menu
 * bar.
 */
#include "FocusWatcher.h"

#include <QFocusEvent>
#include <QWidget>

FocusWatcher::FocusWatcher(QWidget& control, QEvent::Type type, std::function<void()> act)
    : QObject(&control), type_(type), act_(std::move(act)) {
  control.installEventFilter(this);
}

void FocusWatcher::OnEnter(QWidget& control, std::function<void()> onEnter) {
  new FocusWatcher(control, QEvent::FocusIn, std::move(onEnter));  // owned by the control
}

void FocusWatcher::OnLeave(QWidget& control, std::function<void()> onLeave) {
  new FocusWatcher(control, QEvent::FocusOut, std::move(onLeave));  // owned by the control
}

bool FocusWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == type_) {
    switch (static_cast<QFocusEvent*>(event)->reason()) {
      case Qt::ActiveWindowFocusReason:
      case Qt::PopupFocusReason:
      case Qt::MenuBarFocusReason:
        break;
      default:
        act_();
    }
  }
  // The event always goes on to the control.
  return QObject::eventFilter(watched, event);
}
