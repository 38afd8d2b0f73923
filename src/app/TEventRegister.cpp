#include "TEventRegister.h"

#include "SaveDialogFilter.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>

#include <algorithm>
#include <utility>

#include "HistoryPrint.h"
#include "TEventPane.h"
#include "app/ui/TMainUi.h"
#include "events/EventFrames.h"
#include "events/EventLine.h"
#include "events/EventRecord.h"
#include "events/HistoryFile.h"
#include "events/RegisterHeader.h"
#include "link/Prompts.h"
#include "link/SaveWhole.h"
#include "link/Session.h"
#include "link/TDeviceLink.h"
#include "link/TimeSource.h"
#include "serial/TComPort.h"

namespace {

// The download request leaves about a second after POBIERZ: this many
// short sleeps, the window's events running after each.
constexpr int kPauseSteps = 101;
constexpr int kPauseStepMs = 10;

}  // namespace

TEventRegister::TEventRegister(TMainUi& ui, TDeviceLink& link, ISession& session, IPrompts& prompts,
                               const TimeSource& time, TEventPane& pane,
                               SaveDialogFilter& saveFilter, QObject* parent)
    : QObject(parent),
      ui_(ui),
      link_(link),
      session_(session),
      prompts_(prompts),
      time_(time),
      pane_(pane),
      saveFilter_(saveFilter) {
  setObjectName(QStringLiteral("EventRegister"));
  ConnectControls();
  ShowGauge();
}

void TEventRegister::ConnectControls() {
  using EventFrames::EndOfHistory, EventFrames::Header, EventFrames::Record, EventFrames::Stop;
  link_.SetHandler(Header, [this](const QByteArray& p) { RegisterHeaderReceived(p); });
  link_.SetHandler(Record, [this](const QByteArray& p) { EventRecordReceived(p); });
  link_.SetHandler(EndOfHistory, [this](const QByteArray& p) { EndOfHistoryReceived(p); });
  link_.SetHandler(Stop, [this](const QByteArray& p) { StopAcknowledged(p); });

  connect(ui_.ButtonPobierz, &QAbstractButton::clicked, this,
          [this] { session_.Command([this] { ButtonPobierzClick(); }); });
  connect(ui_.ButtonKasuj, &QAbstractButton::clicked, this,
          [this] { session_.Command([this] { ButtonKasujClick(); }); });
  // STOP only sends, never waits: it works inside any exchange.
  ui_.ButtonSTOP->installEventFilter(this);
  connect(ui_.ButtonSTOP, &QAbstractButton::pressed, this, [this] {
    if (std::exchange(mousePressing_, false))
      session_.Guarded([this] { ButtonSTOPMouseDown(); });
  });
  connect(ui_.ButtonSTOP, &QAbstractButton::clicked, this,
          [this] { session_.Guarded([this] { ButtonSTOPClick(); }); });
  connect(ui_.ButtonCLR, &QAbstractButton::clicked, this,
          [this] { session_.Guarded([this] { ButtonCLRClick(); }); });
  connect(ui_.ButtonZapisz, &QAbstractButton::clicked, this,
          [this] { session_.Guarded([this] { ButtonZapiszClick(); }); });
  connect(ui_.Button1, &QAbstractButton::clicked, this,
          [this] { session_.Guarded([this] { Button1Click(); }); });
}

bool TEventRegister::eventFilter(QObject* watched, QEvent* event) {
  if (watched != ui_.ButtonSTOP)
    return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (!ui_.ButtonSTOP->isEnabled())
        break;
      // The button takes a left press itself and reports it once it shows
      // pressed; other buttons it ignores, so they are handled here.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        mousePressing_ = true;
      else
        session_.Guarded([this] { ButtonSTOPMouseDown(); });
      break;
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::FocusOut:
      mousePressing_ = false;
      break;
    default:
      break;
  }
  return false;
}

void TEventRegister::LetEventsRun(bool withUserInput) {
  QCoreApplication::processEvents(withUserInput ? QEventLoop::AllEvents
                                                : QEventLoop::ExcludeUserInputEvents);
}

void TEventRegister::ShowStopControls() {
  session_.ShowControls(WindowState::C);
}

void TEventRegister::ShowGauge() {
  // A gauge without range would show Qt's busy animation; the register's
  // gauge at 0 of 0 is simply empty.
  ui_.TempBar->setRange(0, std::max(1, gauge_.Maximum()));
  ui_.TempBar->setValue(gauge_.Progress());
}

void TEventRegister::ButtonPobierzClick() {
  link_.SetTimerEnabled(false);
  // "POŁĄCZ" is not the download's business: it keeps its state.
  const bool polacz = ui_.Button_polacz->isEnabled();
  session_.ShowControls(WindowState::D);
  ui_.Button_polacz->setEnabled(polacz);
  session_.Flags().HistoryStopped = false;
  pane_.Clear();
  log_.Clear();
  session_.StatusOff();
  ui_.ButtonSTOP->setEnabled(true);
  gauge_.SetProgress(0);
  ShowGauge();

  const std::uint64_t connection = link_.Connection();
  LetEventsRun(true);
  for (int step = 0; step < kPauseSteps && link_.StillOpen(connection); ++step) {
    time_.Sleep(kPauseStepMs);
    LetEventsRun(true);
  }
  // Logged out or disconnected meanwhile: there is nobody to ask.
  if (!link_.StillOpen(connection))
    return;
  link_.SendFrame(EventFrames::Header, EventFrames::DownloadPayload);
}

void TEventRegister::ButtonSTOPMouseDown() {
  session_.Flags().HistoryStopped = true;
  ShowStopControls();
  LetEventsRun(true);
}

void TEventRegister::ButtonSTOPClick() {
  session_.Flags().HistoryStopped = true;
  ShowStopControls();
  LetEventsRun(true);
  if (link_.ComPort().Connected())
    link_.SendFrame(EventFrames::Stop, EventFrames::StopPayload);
  link_.SetTimerEnabled(true);
}

void TEventRegister::ButtonKasujClick() {
  prompts_.Beep();
  const std::uint64_t connection = link_.Connection();
  if (!prompts_.AskWarning(QStringLiteral("Czy skasować rejestr zdarzeń ?")))
    return;
  // The box let events run: the line may have gone meanwhile.
  if (!link_.StillOpen(connection))
    return;
  link_.SendFrame(EventFrames::Clear, EventFrames::ClearPayload);
  if (link_.WaitReply(EventFrames::ClearWaitTicks, EventFrames::Clear))
    prompts_.ShowInformation(QStringLiteral("Rejestr zdarzeń skasowany"));
}

void TEventRegister::ButtonCLRClick() {
  pane_.Clear();
  log_.Clear();
  gauge_.SetProgress(0);
  ShowGauge();
}

void TEventRegister::ButtonZapiszClick() {
  QString name =
      prompts_.AskSaveFileName({QStringLiteral("*.txt")}, QStringLiteral("txt"), QDir::homePath());
  // The shared dialog is left with the configuration files' bare pattern.
  saveFilter_.filter = QStringLiteral("*.ncf");
  if (name.isEmpty()) {
    prompts_.ShowError(QStringLiteral("Nie zapisano"));
    return;
  }
  // Whatever dialog chose it, a name without extension is a text file.
  if (QFileInfo(name).suffix().isEmpty())
    name += QStringLiteral(".txt");
  const QByteArray bytes = HistoryFile::Bytes(pane_.PlainText());
  const bool saved = SaveWhole(name, bytes).Saved();
  if (!saved) {
    prompts_.ShowError(QStringLiteral("Błąd zapisu"));
    return;
  }
  prompts_.ShowInformation(QStringLiteral("Zapisano plik historii"));
}

void TEventRegister::Button1Click() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(HistoryPrint::JobTitle);
  if (!prompts_.AskPrinter(printer))
    return;
  HistoryPrint::Print(pane_.Pane(), printer);
}

void TEventRegister::RegisterHeaderReceived(const QByteArray& payload) {
  const auto header = RegisterHeader::Decode(payload);
  if (!header)
    return;
  // Date and time are each read when their line is built.
  pane_.Append(RegisterHeader::DateLine(QDate::currentDate()), EventText::Black);
  pane_.Append(RegisterHeader::TimeLine(QTime::currentTime()), EventText::Black);
  gauge_.SetMaximum(header->GaugeMaximum());
  ShowGauge();
  pane_.Append(header->CountLine(), EventText::Black);
  pane_.Append(RegisterHeader::SeparatorLine(), EventText::Black);
  pane_.Append(QStringLiteral(" "), EventText::Black);
}

void TEventRegister::EventRecordReceived(const QByteArray& payload) {
  // A record too short to read adds no line but is otherwise a record:
  // it moves the gauge and, unwanted, is answered with a stop request.
  if (const auto record = EventRecord::Decode(payload)) {
    if (const auto line = EventText::Line(*record))
      pane_.Append(line->text, line->colour);
    log_.Append(*record);
  }
  pane_.ShowEnd();
  gauge_.Advance(EventRecord::Size);
  ShowGauge();
  // Sent from inside the dispatch: a wait that runs meanwhile keeps the
  // replies it has seen. A line lost meanwhile has nobody to tell.
  if (session_.Flags().HistoryStopped && link_.ComPort().Connected())
    link_.SendFrame(EventFrames::Stop, EventFrames::StopPayload);
}

void TEventRegister::EndOfHistoryReceived(const QByteArray&) {
  pane_.AppendInLastColour(QStringLiteral(" Koniec historii"));
  // Logged out meanwhile (ROZŁĄCZ during a download), the window keeps its
  // logged-out controls and no status display.
  const bool loggedIn = session_.Flags().LoggedIn;
  if (loggedIn)
    session_.StatusOn();
  gauge_.Fill();
  ShowGauge();
  session_.Flags().HistoryStopped = true;
  if (loggedIn) {
    ShowStopControls();
    ui_.ButtonSTOP->setEnabled(false);
    ui_.ButtonPobierz->setEnabled(true);
    session_.StatusOn();
  }
  link_.SetTimerEnabled(true);
  LetEventsRun(false);
}

void TEventRegister::StopAcknowledged(const QByteArray&) {
  if (session_.Flags().LoggedIn) {
    ui_.ButtonSTOP->setEnabled(false);
    ui_.ButtonPobierz->setEnabled(true);
    session_.StatusOn();
  }
  link_.SetTimerEnabled(true);
}
