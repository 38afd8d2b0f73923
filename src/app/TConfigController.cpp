/*
 * Reads the device's configuration into the window's controls, writes the controls back, and saves
 * or loads the configuration as a file. Reads and writes run as session commands started from
 * toolbar buttons or menu items. While the link's poll is running, a transfer waits until the
 * current exchange has finished. A read sends one request per catalogue parameter, and each reply
 * arrives through a per-type handler that fills the controls. A write builds each parameter's
 * payload from the controls and sends it with that parameter's wait. Both stop as soon as the
 * connection they began on closes or the session logs out.
 */
#include "TConfigController.h"

#include "SaveDialogFilter.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QToolButton>

#include <algorithm>

#include "TConfigControls.h"
#include "TConfigEditing.h"
#include "app/ui/TFormProgres.h"
#include "app/ui/TMainUi.h"
#include "config/ConfigCatalogue.h"
#include "config/ConfigFileCheck.h"
#include "config/ConfigFileImage.h"
#include "config/ConfigFileIo.h"
#include "config/ConfigPayloads.h"
#include "link/Prompts.h"
#include "link/Session.h"
#include "link/TDeviceLink.h"
#include "link/TimeSource.h"
#include "serial/TComPort.h"

namespace {

// Passed to WaitReply as the limit for each read reply.
constexpr std::uint16_t kReadWaitTicks = 60;
constexpr int kPauseBeforeRequestMs = 10;
// The gauge of a read reaches its end at this type; the rest hold it there.
constexpr int kReadGaugeEndType = 34;
// Top value of the progress bar; the read gauge is capped at it.
constexpr int kGaugeMaximum = 100;

// Also what the save dialog's default extension gives.
const QString kOpenFilter = QStringLiteral("Plik konfiguracji TQ-7 (*.ncf *.tcf)");
// Added by the save dialog when the chosen name has no extension.
const QString kDefaultSuffix = QStringLiteral("tcf");
// The file holds the device password.
constexpr QFileDevice::Permissions kFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

TConfigController::TConfigController(TMainUi& ui, TDeviceLink& link, ISession& session,
                                     IPrompts& prompts, const TimeSource& time,
                                     TFormProgres& progress, SaveDialogFilter& saveFilter,
                                     QObject* parent)
    : QObject(parent),
      ui_(ui),
      link_(link),
      session_(session),
      prompts_(prompts),
      time_(time),
      progress_(progress),
      saveFilter_(saveFilter),
      controls_(std::make_unique<TConfigControls>(*ui.PanelKomunikacji->parentWidget())),
      editing_(new TConfigEditing(
          *controls_, ui, [this](const std::function<void()>& a) { session_.Guarded(a); }, this)) {
  setObjectName(QStringLiteral("ConfigController"));
  controls_->ShowTemperature();

  // Every readable type gets a handler, so any reply of that type updates the controls through
  // ApplyConfigFrame.
  for (const ConfigParameter& p : ConfigCatalogue()) {
    link_.SetHandler(p.readType, [this, type = p.readType](const QByteArray& payload) {
      ApplyConfigFrame(type, payload);
    });
  }
  // Transfers go through StartTransfer so they can wait for a running poll; file work only needs
  // the session's guard.
  const auto read = [this] { StartTransfer(&TConfigController::ReadConfiguration); };
  const auto write = [this] { StartTransfer(&TConfigController::WriteConfiguration); };
  const auto save = [this] { session_.Guarded([this] { SaveConfigFile(); }); };
  const auto load = [this] { session_.Guarded([this] { LoadConfigFile(); }); };
  connect(ui_.Icon_get, &QToolButton::clicked, this, read);
  connect(ui_.Pobierz1, &QAction::triggered, this, read);
  connect(ui_.Icon_put, &QToolButton::clicked, this, write);
  connect(ui_.Zapisz1, &QAction::triggered, this, write);
  connect(ui_.SpeedButton1, &QToolButton::clicked, this, save);
  connect(ui_.Zapis1, &QAction::triggered, this, save);
  connect(ui_.SpeedButton2, &QToolButton::clicked, this, load);
  connect(ui_.Odczyt1, &QAction::triggered, this, load);
}

TConfigController::~TConfigController() = default;

// Runs the sequence as a session command at once, or, while the poll runs, after the current
// exchange. A second request made while one is queued is dropped, and the queued one is dropped
// too if the session has logged out in the meantime.
void TConfigController::StartTransfer(Sequence sequence) {
  const auto run = [this, sequence] {
    session_.Command([this, sequence] { (this->*sequence)(); });
  };
  if (!link_.PollRunning()) {
    run();
    return;
  }
  if (std::exchange(transferQueued_, true))
    return;
  link_.AfterExchange([this, run] {
    transferQueued_ = false;
    if (session_.Flags().LoggedIn)
      run();
  });
}

// True once the link no longer reports the connection as open, or the user is no longer logged in;
// both transfers check it before each parameter.
bool TConfigController::Lost(std::uint64_t connection) const {
  return !link_.StillOpen(connection) || !session_.Flags().LoggedIn;
}

void TConfigController::EnableTransfers(bool enabled) {
  ui_.Icon_get->setEnabled(enabled);
  ui_.Icon_put->setEnabled(enabled);
}

void TConfigController::ShowProgress(const QString& text) {
  progress_.Panel_bar->show();
  progress_.Label_Bar->setText(text);
  progress_.Bar->setValue(0);
  progress_.show();
}

void TConfigController::HideProgress() {
  progress_.hide();
  progress_.Panel_bar->hide();
}

void TConfigController::ReadConfiguration() {
  const std::uint64_t connection = link_.Connection();
  EnableTransfers(false);
  session_.StatusOff();
  // Lets the disabled buttons and the stopped status show before the blocking loop starts.
  QCoreApplication::processEvents();
  ShowProgress(QStringLiteral("Pobieram konfiguracje sterownika"));
  // Hides the progress on every way out, including a lost connection or a failed wait.
  auto hide = qScopeGuard([this] { HideProgress(); });
  session_.PauseHalfSecond();
  for (const ConfigParameter& p : ConfigCatalogue()) {
    if (Lost(connection))
      return;
    link_.PollTick = 0;
    time_.Sleep(kPauseBeforeRequestMs);
    link_.SendFrame(p.readType, QByteArrayView(&kReadRequest, 1));
    // A failed wait has told the user and logged out.
    if (!link_.WaitReply(kReadWaitTicks, p.readType))
      return;
    // Gauge share of the read type against type 34: type 17 gives 50, and any type from 34 up
    // gives 100.
    progress_.Bar->setValue(std::min(kGaugeMaximum, p.readType * 100 / kReadGaugeEndType));
    // Only a read that reaches the last type turns the status and the transfer buttons back on; a
    // read cut short leaves them off.
    if (p.readType == kLastReadType) {
      session_.StatusOn();
      EnableTransfers(true);
    }
    // Keeps the window responsive and lets the gauge repaint between requests.
    QCoreApplication::processEvents();
  }
}

void TConfigController::WriteConfiguration() {
  const std::uint64_t connection = link_.Connection();
  EnableTransfers(false);
  session_.StatusOff();
  ShowProgress(QStringLiteral("Wysyłam konfiguracje do nadajnika"));
  QCoreApplication::processEvents();
  // Also after a number field that holds no number: the window is given
  // back before the error is shown.
  auto finish = qScopeGuard([this, connection] {
    // The buttons and status come back only if the connection survived; the progress window closes
    // either way.
    progress_.Panel_bar->hide();
    if (!Lost(connection)) {
      EnableTransfers(true);
      session_.StatusOn();
    }
    progress_.hide();
  });
  session_.PauseHalfSecond();
  for (const ConfigParameter& p : ConfigCatalogue()) {
    if (Lost(connection))
      return;
    const QByteArray payload = BuildConfigPayload(p.WriteType(), controls_->Collect());
    // A parameter the device does not take within its wait ends the write.
    if (!link_.SendFrameWait(p.WriteType(), payload, p.writeWait))
      return;
    // ShowProgress set the bar to zero, so it counts the parameters written, one per step.
    progress_.Bar->setValue(progress_.Bar->value() + 1);
    controls_->ShowRest(p);
  }
}

// Ignores types outside the catalogue and payloads that do not decode; otherwise it fills the
// controls while a QuietMarks guard on the editing object is held.
void TConfigController::ApplyConfigFrame(std::uint8_t type, const QByteArray& payload) {
  const ConfigParameter* p = FindReadType(type);
  ConfigValues values;
  if (p == nullptr || !DecodeConfigPayload(type, payload, values))
    return;
  TConfigEditing::QuietMarks quiet(*editing_);
  controls_->Show(*p, values);
  controls_->ShowRest(*p);
}

void TConfigController::SaveConfigFile() {
  // A number field without a number stops here, before the dialog.
  const QByteArray image = BuildConfigFileImage(controls_->CollectFile());
  const QString path =
      prompts_.AskSaveFileName({saveFilter_.filter}, kDefaultSuffix, QDir::homePath());
  if (path.isEmpty())
    return;
  WriteFileWhole(path, image, kFilePermissions);
}

void TConfigController::LoadConfigFile() {
  const QString path = prompts_.AskOpenFileName({kOpenFilter}, QDir::homePath());
  if (path.isEmpty())
    return;
  // One byte more than the largest file shows a file that is too long.
  const QByteArray file = ReadFileStart(path, kConfigFileMaxSize + 1);
  // CheckConfigFile tells the user itself, so a refused file simply returns here.
  if (!CheckConfigFile(file, kConfigFileSignature, kConfigFileMaxSize, prompts_))
    return;
  // A file that passes the check may still fail to parse.
  const auto content = ParseConfigFileImage(file);
  if (!content) {
    prompts_.ShowError(QStringLiteral("Zly format pliku"));
    return;
  }
  // The loaded values only fill the controls; nothing is sent to the device here.
  controls_->ShowFile(*content);
  prompts_.Beep();
  prompts_.ShowInformation(QStringLiteral("Odczytano plik konfiguracji"));
}
