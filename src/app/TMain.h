#pragma once

#include <QMainWindow>

#include <exception>
#include <functional>
#include <memory>

#include "SaveDialogFilter.h"
#include "TPortChooser.h"
#include "TStatusDisplay.h"
#include "app/ui/TMainUi.h"
#include "link/LinkHost.h"
#include "link/Session.h"

class IPrompts;
class TComPort;
class TConfigController;
class TControlStates;
class TDeviceLink;
class TEventPane;
class TFormCom;
class TFormJakieCOM;
class TFormProgres;
class TimeSource;

// The configurator's one main window: it owns the port, the device link and
// every control, holds the session (connect, log in, log out, disconnect,
// the window states) and wires the subsystems' controllers to it.
class TMain : public QMainWindow, public ILinkHost, public ISession {
  Q_OBJECT

 public:
  TMain(IPrompts& prompts, const TimeSource& time,
        TPortChooser::PortLister lister = PortDiscovery::ListAllPorts,
        QStringList watchedFolders = PortDiscovery::WatchedFolders(), QWidget* parent = nullptr);
  ~TMain() override;

  TMainUi ui;

  TComPort* ComPort() const { return comPort_; }
  TDeviceLink* Link() const { return link_; }
  TEventPane* EventPane() const { return pane_; }
  TPortChooser* Ports() const { return ports_; }
  TConfigController* Config() const { return config_; }
  TFormCom* FormCom() const { return formCom_; }
  TFormProgres* FormProgres() const { return formProgres_; }
  TFormJakieCOM* FormJakieCOM() const { return formJakieCOM_; }
  IPrompts& Prompts() const { return prompts_; }
  const TimeSource& Time() const { return time_; }

  // ISession: the session's flags and the window-state operations.
  SessionFlags& Flags() override;
  void StatusOn() override;
  void StatusOff() override;
  void ShowLoggedIn() override;
  void ShowLoggedOut() override;
  void ShowConnected() override;
  void Disconnect() override;
  void PauseOneSecond() override;
  void PauseHalfSecond() override;
  void HandleException(std::exception_ptr error) override;
  void ShowControls(WindowState state) override;
  void Guarded(const std::function<void()>& action) override;
  void Command(const std::function<void()>& action) override;
  void CommandThen(const std::function<void()>& action, const std::function<void()>& then) override;

  void AppendTrace(const QString& line, const QColor& colour) override;
  void LineLost() override;

  // Handlers of the controls.
  void Button_polaczClick();
  void Button_rozlaczClick();
  void ButtonKonfigClick();
  void Oprogramie1Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void FormClose();
  void ConnectControls();
  void ShowDisconnected();
  void LogOutAndDisconnect();
  // The wider window must not run off the right edge of the screen.
  void KeepOnScreen();
  void ComPortLineLost();
  void Edit_hasloExit();
  // A port chosen from the list; an open port moves to it.
  void ApplyPort(const QString& name);

  IPrompts& prompts_;
  const TimeSource& time_;
  TComPort* comPort_;
  TDeviceLink* link_;
  TEventPane* pane_;
  TFormCom* formCom_;
  TFormProgres* formProgres_;
  TFormJakieCOM* formJakieCOM_;
  TPortChooser* ports_;
  TStatusDisplay status_;
  TConfigController* config_ = nullptr;
  std::unique_ptr<TControlStates> states_;
  SaveDialogFilter saveFilter_;
  bool commandWaiting_ = false;  // a click held for the running poll
};
