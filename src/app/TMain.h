#pragma once

#include <QMainWindow>

#include <exception>
#include <functional>

#include "TPortChooser.h"
#include "TStatusDisplay.h"
#include "app/ui/TMainUi.h"
#include "link/LinkHost.h"

class IPrompts;
class TComPort;
class TDeviceLink;
class TFormCom;
class TFormJakieCOM;
class TFormProgres;
class TimeSource;

// The configurator's one main window: it owns the port, the device link and
// every control, and switches between the session's states.
class TMain : public QMainWindow, public ILinkHost {
  Q_OBJECT

 public:
  TMain(IPrompts& prompts, const TimeSource& time,
        TPortChooser::PortLister lister = PortDiscovery::ListAllPorts, QWidget* parent = nullptr);
  ~TMain() override;

  TMainUi ui;

  // Session state.
  bool HistoryStopped = true;
  bool Closing = false;

  TComPort* ComPort() const { return comPort_; }
  TDeviceLink* Link() const { return link_; }
  TPortChooser* Ports() const { return ports_; }
  TFormCom* FormCom() const { return formCom_; }
  TFormProgres* FormProgres() const { return formProgres_; }
  TFormJakieCOM* FormJakieCOM() const { return formJakieCOM_; }

  // Window-state operations.
  void StatusOn();
  void StatusOff();
  void ShowLoggedIn();
  void ShowLoggedOut() override;
  void Disconnect() override;
  void PauseOneSecond();
  void PauseHalfSecond();

  void HandleException(std::exception_ptr error) override;
  void AppendTrace(const QString& line, const QColor& colour) override;

  // Handlers of the controls.
  void Button_polaczClick();
  void Button_rozlaczClick();
  void ButtonKonfigClick();
  void Oprogramie1Click();

  // Runs a user action; whatever it throws goes to HandleException.
  void Guarded(const std::function<void()>& action);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormClose();
  void ConnectControls();
  void ShowDisconnected();
  // The wider window must not run off the right edge of the screen.
  void KeepOnScreen();
  void ClosePortNow();
  void ComPortLineLost();
  void Edit_hasloExit();

  IPrompts& prompts_;
  const TimeSource& time_;
  TComPort* comPort_;
  TDeviceLink* link_;
  TFormCom* formCom_;
  TFormProgres* formProgres_;
  TFormJakieCOM* formJakieCOM_;
  TPortChooser* ports_;
  TStatusDisplay status_;
};
