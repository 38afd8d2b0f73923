#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

#include "serial/PortDiscovery.h"

class TFormJakieCOM;
struct TMainUi;

// The port list: fills the port combo, applies the chosen port, and keeps
// "POŁĄCZ" enabled only while a port is chosen.
class TPortChooser : public QObject {
  Q_OBJECT

 public:
  using PortLister = std::function<QList<PortDiscovery::PortInfo>()>;
  using Action = std::function<void()>;

  // What the port list needs from the window.
  struct Hooks {
    // Runs a user action; what it throws is shown.
    std::function<void(const Action&)> guarded;
    // Runs a user action as a device exchange: refused while one runs.
    std::function<void(const Action&)> command;
    // Applies a port name to the port object; an open port moves to it.
    std::function<void(const QString&)> applyPort;
  };

  TPortChooser(TMainUi& ui, TFormJakieCOM& list, PortLister lister, Hooks hooks,
               QObject* parent = nullptr);

  QStringList PortNames;
  QStringList DeviceNames;

  void ListSerialPorts();
  void SelectFirstPort();
  void ComComboChange(int index);
  void ComComboExit();
  void ButtonComClick();

 private:
  void ShowChoice();

  TMainUi& ui_;
  TFormJakieCOM& list_;
  PortLister lister_;
  Hooks hooks_;
};
