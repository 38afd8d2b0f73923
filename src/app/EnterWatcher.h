#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Calls back when the user moves into a control within its window: Tab, a
// click, a shortcut. The window itself becoming active again, or a menu or
// popup closing, is not entering it.
class EnterWatcher : public QObject {
  Q_OBJECT

 public:
  // The watcher belongs to the control and ends with it.
  static void Watch(QWidget& control, std::function<void()> onEnter);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EnterWatcher(QWidget& control, std::function<void()> onEnter);

  std::function<void()> onEnter_;
};
