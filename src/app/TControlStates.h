#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <initializer_list>
#include <span>
#include <vector>

#include "link/Session.h"

// Which window operation switches a control's enabled state.
enum class SwitchedBy {
  Login,  // logging in and out, the register download
  Link,   // connecting and disconnecting
  Never,  // always enabled
};

struct ControlStateRow {
  const char* name;        // the control's objectName
  std::array<bool, 4> on;  // enabled in state A, B, C, D
  SwitchedBy by;
};

// The enabled state of every control in every window state, as one table.
class TControlStates {
 public:
  static std::span<const ControlStateRow> Rows();

  // Finds every control of the table below the roots (the main window's
  // central widget and menu bar, not its small windows); a missing one is
  // a fault of the window and throws std::logic_error.
  explicit TControlStates(std::initializer_list<const QObject*> roots);

  // Applies the state's column to the rows switched by that operation.
  void Apply(WindowState state, SwitchedBy by) const;

  static bool On(const ControlStateRow& row, WindowState state) {
    return row.on[static_cast<std::size_t>(state)];
  }

 private:
  struct Control {
    QPointer<QObject> object;
    const ControlStateRow* row;
  };
  std::vector<Control> controls_;
};
