#pragma once

#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <functional>

#include "events/EventGauge.h"
#include "events/EventLog.h"

class IPrompts;
class ISession;
class TDeviceLink;
class TEventPane;
struct SaveDialogFilter;
class TimeSource;
struct TMainUi;

// The group "Rejestr zdarzeń": downloads the device's event register into
// the pane, stops a download, clears the register in the device, clears,
// saves and prints the pane, and applies the register's frames as the
// device sends them.
class TEventRegister : public QObject {
  Q_OBJECT

 public:
  TEventRegister(TMainUi& ui, TDeviceLink& link, ISession& session, IPrompts& prompts,
                 const TimeSource& time, TEventPane& pane, SaveDialogFilter& saveFilter,
                 QObject* parent = nullptr);

  // Handlers of the controls.
  void ButtonPobierzClick();
  void ButtonSTOPMouseDown();
  void ButtonSTOPClick();
  void ButtonKasujClick();
  void ButtonCLRClick();
  void ButtonZapiszClick();
  void Button1Click();

  // What the frames of the register do to the window.
  void RegisterHeaderReceived(const QByteArray& payload);
  void EventRecordReceived(const QByteArray& payload);
  void EndOfHistoryReceived(const QByteArray& payload);
  void StopAcknowledged(const QByteArray& payload);

  // The gauge's own numbers; TempBar shows them.
  const EventGauge& Gauge() const { return gauge_; }
  // The records the pane shows, for the chart and the export.
  const EventLog& Log() const { return log_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ConnectControls();
  // The logged-in controls, "Aktualizacja" included, and nothing else of
  // logging in.
  void ShowStopControls();
  void ShowGauge();
  // Lets the window paint and take frames; user input waits for the
  // handler that is running.
  void LetEventsRun(bool withUserInput);

  TMainUi& ui_;
  TDeviceLink& link_;
  ISession& session_;
  IPrompts& prompts_;
  const TimeSource& time_;
  TEventPane& pane_;
  SaveDialogFilter& saveFilter_;
  EventGauge gauge_;
  EventLog log_;
  // A left press on STOP is on its way to the button, which reports it.
  bool mousePressing_ = false;
};
