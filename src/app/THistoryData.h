#pragma once

#include <QObject>
#include <QPointer>

class EventLog;
class IPrompts;
class ISession;
class TTemperatureChart;
struct TMainUi;

// The menu "Dane" entries for the downloaded history: the temperature chart
// and the CSV export. Both read the records the event register keeps, not
// the pane's text; neither talks to the device.
class THistoryData : public QObject {
  Q_OBJECT

 public:
  THistoryData(TMainUi& ui, QWidget& window, ISession& session, IPrompts& prompts,
               const EventLog& log, QObject* parent = nullptr);

  // Handlers of the menu entries.
  void Wykres1Click();
  void EksportCSV1Click();

  // The open chart window's controller; null while none is open.
  TTemperatureChart* Chart() const;

 private:
  QWidget& window_;
  ISession& session_;
  IPrompts& prompts_;
  const EventLog& log_;
  QPointer<TTemperatureChart> chart_;
};
