#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

class QWidget;

// Calls back when the user moves into or out of a control within its
// window: Tab, a click, a shortcut. The window itself becoming active or
// inactive, or a menu or popup opening or closing, is neither.
class FocusWatcher : public QObject {
  Q_OBJECT

 public:
  // The watcher belongs to the control and ends with it.
  static void OnEnter(QWidget& control, std::function<void()> onEnter);
  static void OnLeave(QWidget& control, std::function<void()> onLeave);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FocusWatcher(QWidget& control, QEvent::Type type, std::function<void()> act);

  QEvent::Type type_;
  std::function<void()> act_;
};
