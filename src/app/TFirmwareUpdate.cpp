#include "TFirmwareUpdate.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

#include <stdexcept>

#include "app/ui/TFboot.h"
#include "app/ui/TMainUi.h"
#include "link/Prompts.h"
#include "link/Session.h"
#include "link/SessionFlags.h"
#include "link/TDeviceLink.h"
#include "link/TimeSource.h"
#include "maintenance/FirmwareFile.h"
#include "maintenance/MaintenanceFrames.h"
#include "serial/TComPort.h"

using namespace Maintenance;

namespace {

constexpr std::uint8_t kAck = '!';
constexpr std::uint8_t kNoChar = '.';
constexpr std::uint16_t kAckWaitTicks = 10;
constexpr int kResends = 2;  // for the whole transfer, not per block
constexpr int kRestartPauseMs = 2000;
constexpr int kEndPauseMs = 2000;
constexpr int kClosePauseMs = 1000;
constexpr int kFullGauge = 100;

}  // namespace

TFirmwareUpdate::TFirmwareUpdate(TMainUi& ui, QWidget& window, TDeviceLink& link, ISession& session,
                                 IPrompts& prompts, const TimeSource& time, QObject* parent)
    : QObject(parent),
      ui_(ui),
      window_(window),
      link_(link),
      session_(session),
      prompts_(prompts),
      time_(time) {
  setObjectName(QStringLiteral("FirmwareUpdate"));
  connect(ui_.ButtonFirmware, &QPushButton::clicked, this,
          [this] { session_.Guarded([this] { ButtonFirmwareClick(); }); });
}

void TFirmwareUpdate::ButtonFirmwareClick() {
  // Opening the line is refused like any command while an exchange runs;
  // the window is shown outside it, so that START can run one.
  session_.CommandThen([this] { OpenLine(); },
                       [this] {
                         if (!session_.Flags().Closing)
                           ShowWindow();
                       });
}

void TFirmwareUpdate::OpenLine() {
  TComPort& port = link_.ComPort();
  if (ui_.ComCombo->currentIndex() >= 0 && !port.Connected())
    link_.OpenPort();
  if (port.Connected()) {
    session_.ShowConnected();
    port.SetDtrLine(true);
    port.SetRtsLine(true);
    session_.PauseOneSecond();
  }
  session_.StatusOff();
}

void TFirmwareUpdate::ShowWindow() {
  const QPointer<TFboot> form = new TFboot(&window_);
  auto release = qScopeGuard([form] { delete form.data(); });
  form_ = form;
  formClosed_ = false;
  image_.clear();
  connect(form->Button1, &QPushButton::clicked, this,
          [this] { session_.Guarded([this] { Button1Click(); }); });
  // A second START inside a running transfer is refused by the exchange.
  connect(form->ButtonStart, &QPushButton::clicked, this,
          [this] { session_.Command([this] { ButtonStartClick(); }); });
  connect(form, &QDialog::finished, this, [this] { session_.Guarded([this] { FormClose(); }); });
  FormCreate(*form);
  if (form)
    form->exec();
}

void TFirmwareUpdate::FormCreate(TFboot& form) {
  form.LabelNazwaPliku->clear();
  session_.Flags().PollEnabled = false;
  // The acknowledgement wait counts the ticks.
  link_.SetTimerEnabled(true);
  QCoreApplication::processEvents();
}

void TFirmwareUpdate::FormClose() {
  formClosed_ = true;
  if (!session_.Flags().Closing)
    session_.StatusOn();
}

void TFirmwareUpdate::Button1Click() {
  const QString path =
      prompts_.AskOpenFileName({QStringLiteral("TQ-7 firmware (*.nfr)")}, QString());
  if (path.isEmpty() || !form_)
    return;
  form_->LabelNazwaPliku->setText(path);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("Nie można otworzyć pliku %1").arg(path).toStdString());
  // A longer file is refused for its size; the rest of it is never needed.
  const QByteArray bytes = file.read(Firmware::MaxFileSize + 1);
  if (file.error() != QFileDevice::NoError)
    throw std::runtime_error(QStringLiteral("Błąd odczytu pliku %1").arg(path).toStdString());
  const std::optional<QByteArray> image = Firmware::CheckFile(bytes, prompts_);
  image_ = image.value_or(QByteArray());
  // START always refers to a file that passed the checks.
  if (form_)
    form_->ButtonStart->setEnabled(image.has_value());
}

void TFirmwareUpdate::ButtonStartClick() {
  if (!form_ || image_.isEmpty())
    return;
  const QPointer<TFboot> form = form_;
  const std::vector<Firmware::Block> blocks = Firmware::Blocks(image_);
  const std::uint64_t connection = link_.Connection();
  // After every step that let events run: the window closed, the main
  // window closing, or the line dropped or lost ends the update. (Without
  // any port the restart frame fails and says so.)
  const auto gone = [this, form, connection] {
    return !form || formClosed_ || session_.Flags().Closing || link_.Connection() != connection;
  };
  // No other file and no second start while the transfer runs; both come
  // back if the start fails and the window stays open.
  form->Button1->setEnabled(false);
  form->ButtonStart->setEnabled(false);
  auto enable = qScopeGuard([form] {
    if (form) {
      form->Button1->setEnabled(true);
      form->ButtonStart->setEnabled(true);
    }
  });

  session_.ShowLoggedOut();
  prompts_.Beep();
  prompts_.ShowWarning(QStringLiteral("NIE WYŁĄCZAJ TQ-7 Z ZASILANIA"));
  if (gone()) {
    Abandon();
    return;
  }
  form->BarBoot->show();
  link_.SendFrame(Restart, RestartPayload);
  time_.Sleep(kRestartPauseMs);
  if (!Transfer(blocks, gone)) {
    Abandon();
    return;
  }
  if (form && !formClosed_) {
    time_.Sleep(kClosePauseMs);
    form->close();
  }
}

bool TFirmwareUpdate::Transfer(const std::vector<Firmware::Block>& blocks,
                               const std::function<bool()>& gone) {
  int resendsLeft = kResends;
  for (const Firmware::Block& block : blocks) {
    // Only a byte that arrives after this block went out acknowledges it.
    link_.LastChar = kNoChar;
    link_.SendFrame(FirmwareBlock, block.payload);
    link_.ReplyCountdown = kAckWaitTicks;
    const Ack ack = AwaitAck(block.payload, resendsLeft, gone);
    if (ack == Ack::Abandoned)
      return false;
    const bool failed = ack == Ack::Missing;
    if (failed) {
      prompts_.Beep();
      prompts_.ShowError(QStringLiteral("Brak odpowiedzi z TQ-7, aktualizacja nieudana"));
      QCoreApplication::processEvents();
      EndSession();
    }
    link_.LastChar = kNoChar;
    if (form_)
      form_->BarBoot->setValue(block.gauge);
    QCoreApplication::processEvents();
    // A failed update has dropped the line itself; it ends like a finished one.
    if (failed)
      return true;
    if (gone())
      return false;
  }
  if (form_)
    form_->BarBoot->setValue(kFullGauge);
  time_.Sleep(kEndPauseMs);
  link_.SendFrame(FirmwareEnd, FirmwareEndPayload);
  prompts_.ShowInformation(QStringLiteral("Aktualizacja zakonczona"));
  EndSession();
  return true;
}

TFirmwareUpdate::Ack TFirmwareUpdate::AwaitAck(const QByteArray& payload, int& resendsLeft,
                                               const std::function<bool()>& gone) {
  for (;;) {
    // Blocks until something happens: a receive event, a tick, user input.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (gone())
      return Ack::Abandoned;
    // Set only by a receive event that brought this one byte alone.
    if (link_.LastChar == kAck)
      return Ack::Received;
    if (link_.ReplyCountdown > 0)
      continue;
    if (resendsLeft == 0)
      return Ack::Missing;
    --resendsLeft;
    link_.SendFrame(FirmwareBlock, payload);
    QCoreApplication::processEvents();
    if (gone())
      return Ack::Abandoned;
    link_.ReplyCountdown = kAckWaitTicks;
  }
}

void TFirmwareUpdate::EndSession() {
  // The main window's closing has ended the session already.
  if (session_.Flags().Closing)
    return;
  session_.ShowLoggedOut();
  session_.Disconnect();
}

void TFirmwareUpdate::Abandon() {
  // Closed by the user or cut off: given up without a message, the line is
  // dropped as after every update.
  if (!session_.Flags().Closing) {
    session_.ShowLoggedOut();
    if (link_.ComPort().Connected())
      session_.Disconnect();
  }
  if (form_ && !formClosed_)
    form_->close();
}
