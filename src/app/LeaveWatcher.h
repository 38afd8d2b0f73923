#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Calls back when the user leaves a control within its window: Tab, a click
// on another control, a shortcut. Switching to another window, opening a
// menu or a context menu is not leaving it.
class LeaveWatcher : public QObject {
  Q_OBJECT

 public:
  // The watcher belongs to the control and ends with it.
  static void Watch(QWidget& control, std::function<void()> onLeave);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  LeaveWatcher(QWidget& control, std::function<void()> onLeave);

  std::function<void()> onLeave_;
};
