#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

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
    // While connected the list changes only when the user asks.
    std::function<bool()> connected;
  };

  // How long a burst of plugging events is gathered before one re-listing.
  static constexpr int SettleMs = 200;

  // The list follows entries coming and going in the watched folders.
  // The lister's ports, with the given port at the top when the listing
  // does not hold it (a port named on the command line).
  static PortLister WithPort(PortLister lister, const QString& port);

  TPortChooser(TMainUi& ui, TFormJakieCOM& list, PortLister lister, QStringList watchedFolders,
               Hooks hooks, QObject* parent = nullptr);

  QStringList PortNames;
  QStringList DeviceNames;

  void ListSerialPorts();
  void SelectFirstPort();
  void ComComboChange(int index);
  void ComComboExit();
  void ButtonComClick();
  // Re-lists after ports came or went; keeps the user's choice while it is
  // there, and takes a newly plugged adapter when no real port was listed.
  void FollowCable();
  // Selects and applies the listed port of that name, as a pick would.
  void Choose(const QString& name);

 private:
  void ShowChoice();
  void Fill(const QList<PortDiscovery::PortInfo>& ports);
  void ShowInListWindow();

  TMainUi& ui_;
  TFormJakieCOM& list_;
  PortLister lister_;
  Hooks hooks_;
  QTimer settle_;
};
