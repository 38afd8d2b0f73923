#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

#include "serial/PortDiscovery.h"

class TComPort;
class TFormJakieCOM;
struct TMainUi;

// The port list: fills the port combo, applies the chosen port to the port
// object, and keeps "POŁĄCZ" enabled only while a port is chosen.
class TPortChooser : public QObject {
  Q_OBJECT

 public:
  using PortLister = std::function<QList<PortDiscovery::PortInfo>()>;
  using Guard = std::function<void(const std::function<void()>&)>;

  TPortChooser(TMainUi& ui, TComPort& port, TFormJakieCOM& list, PortLister lister, Guard guard,
               QObject* parent = nullptr);

  QStringList PortNames;
  QStringList DeviceNames;

  void ListSerialPorts();
  void SelectFirstPort();
  void ComComboChange(int index);
  void ComComboExit();
  void ButtonComClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowChoice();

  TMainUi& ui_;
  TComPort& port_;
  TFormJakieCOM& list_;
  PortLister lister_;
  Guard guard_;
};
