#include "TMain.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>

#include "FocusWatcher.h"
#include "PasswordField.h"
#include "TConfigController.h"
#include "TControlStates.h"
#include "TEventPane.h"
#include "TEventRegister.h"
#include "TFirmwareUpdate.h"
#include "THistoryData.h"
#include "TMaintenance.h"
#include "app/ui/Colours.h"
#include "app/ui/TFInfo.h"
#include "app/ui/TFormCom.h"
#include "app/ui/TFormJakieCOM.h"
#include "app/ui/TFormProgres.h"
#include "link/EConvertError.h"
#include "link/Prompts.h"
#include "link/TDeviceLink.h"
#include "link/TimeSource.h"
#include "serial/TComPort.h"

#include <cerrno>
#include <utility>

namespace {

const QString kDefaultPassword = QStringLiteral("6913");
constexpr int PasswordLength = 4;
constexpr int LoginWaitTicks = 10;
constexpr int LogoutWaitTicks = 10;
constexpr int WakeUpLength = 50;
constexpr std::uint8_t LoginAccepted = 'T';

enum FrameType : std::uint8_t { WakeUp = 0, Login = 1, Logout = 2 };

void SetIndicator(QLineEdit* field, const QString& text, const QColor& colour) {
  field->setText(text);
  SetColour(field, colour);
}

}  // namespace

TMain::TMain(IPrompts& prompts, const TimeSource& time, TPortChooser::PortLister lister,
             QStringList watchedFolders, QWidget* parent)
    : QMainWindow(parent),
      prompts_(prompts),
      time_(time),
      comPort_(new TComPort(this)),
      link_(nullptr),
      pane_(nullptr),
      formCom_(nullptr),
      formProgres_(nullptr),
      formJakieCOM_(nullptr),
      ports_(nullptr),
      status_(ui) {
  ui.setupUi(this);
  const QObject* centre = centralWidget();
  const QObject* menu = menuBar();
  states_ = std::make_unique<TControlStates>(std::initializer_list<const QObject*>{centre, menu});
  comPort_->setObjectName(QStringLiteral("ComPort"));
  link_ = new TDeviceLink(*comPort_, *this, prompts_, time_, this);
  pane_ = new TEventPane(*ui.trm, this);
  formProgres_ = new TFormProgres(this);
  formCom_ = new TFormCom(this);
  formJakieCOM_ = new TFormJakieCOM(this);
  ports_ = new TPortChooser(
      ui, *formJakieCOM_, std::move(lister), std::move(watchedFolders),
      {[this](const std::function<void()>& action) { Guarded(action); },
       [this](const std::function<void()>& action) { Command(action); },
       [this](const QString& name) { ApplyPort(name); }, [this] { return comPort_->Connected(); }},
      this);
  config_ =
      new TConfigController(ui, *link_, *this, prompts_, time_, *formProgres_, saveFilter_, this);
  // The window owns its controllers; they are found by name where needed.
  new TMaintenance(ui, *this, *link_, *this, prompts_, this);
  new TFirmwareUpdate(ui, *this, *link_, *this, prompts_, time_, this);
  auto* events = new TEventRegister(ui, *link_, *this, prompts_, time_, *pane_, saveFilter_, this);
  new THistoryData(ui, *this, *this, prompts_, events->Log(), this);
  ConnectControls();
  FormCreate();
}

TMain::~TMain() = default;

void TMain::ConnectControls() {
  connect(ui.Button_polacz, &QAbstractButton::clicked, this,
          [this] { Command([this] { Button_polaczClick(); }); });
  // Works at every moment, also inside another exchange.
  connect(ui.Button_rozlacz, &QAbstractButton::clicked, this,
          [this] { Guarded([this] { Button_rozlaczClick(); }); });
  connect(ui.ButtonKonfig, &QAbstractButton::clicked, this,
          [this] { Guarded([this] { ButtonKonfigClick(); }); });
  connect(ui.Oprogramie1, &QAction::triggered, this,
          [this] { Guarded([this] { Oprogramie1Click(); }); });
  connect(ui.BoxSerwis, &QCheckBox::toggled, link_, &TDeviceLink::BoxSerwisClick);
  connect(comPort_, &TComPort::OnLineLost, this,
          [this] { Guarded([this] { ComPortLineLost(); }); });

  link_->SetHandler(Login, [this](const QByteArray& payload) { status_.ShowVersion(payload); });
  link_->SetHandler(TDeviceLink::StatusType,
                    [this](const QByteArray& payload) { status_.ShowStatus(payload); });

  AcceptPasswordDigits(*ui.Edit_haslo);
  FocusWatcher::OnLeave(*ui.Edit_haslo, [this] { Edit_hasloExit(); });
}

SessionFlags& TMain::Flags() {
  return link_->Session;
}

void TMain::Guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void TMain::Command(const std::function<void()>& action) {
  CommandThen(action, {});
}

void TMain::CommandThen(const std::function<void()>& action, const std::function<void()>& then) {
  const auto run = [this, action, then] {
    bool done = false;
    Guarded([&] { done = link_->RunExchange(action); });
    if (done && then)
      Guarded(then);
  };
  // A click that comes while only the status poll waits for its reply (a
  // few milliseconds twice a second) is carried out right after it, not
  // lost; a further click meanwhile is refused like one inside any exchange.
  if (link_->PollRunning()) {
    if (std::exchange(commandWaiting_, true))
      return;
    link_->AfterExchange([this, run] {
      commandWaiting_ = false;
      run();
    });
    return;
  }
  run();
}

void TMain::FormCreate() {
  Flags().Closing = false;
  ShowDisconnected();
  ShowLoggedOut();
  comPort_->SetBaudRate(TComPort::br115200);
  StatusOff();
  pane_->Clear();
  ui.Button_polacz->setEnabled(false);
  Guarded([this] { ports_->SelectFirstPort(); });
}

void TMain::FormClose() {
  // Nothing new may start while the window closes.
  TDeviceLink::Exchange hold(*link_);
  Flags().Closing = true;
  ShowLoggedOut();
  StatusOff();
  Guarded([this] { Disconnect(); });
  formJakieCOM_->hide();
  QCoreApplication::quit();
}

void TMain::closeEvent(QCloseEvent* event) {
  if (!Flags().Closing)
    FormClose();
  event->accept();
}

void TMain::Edit_hasloExit() {
  if (ui.Edit_haslo->text().size() < PasswordLength)
    ui.Edit_haslo->setText(kDefaultPassword);
}

void TMain::StatusOn() {
  // Without a session there is no live status to switch on: a command that
  // ends after its wait dropped the session leaves the window logged out.
  if (!Flags().LoggedIn)
    return;
  Flags().PollEnabled = true;
  ui.StatusBar->show();
  ui.StatusBarPanel->clear();
  ui.ButtonPobierz->setEnabled(true);
  ui.LabelSMS->clear();
  ui.LabelVoice->clear();
}

void TMain::StatusOff() {
  Flags().PollEnabled = false;
  ui.StatusBar->hide();
  status_.Clear();
}

void TMain::ShowControls(WindowState state) {
  states_->Apply(state, SwitchedBy::Login);
}

void TMain::ShowLoggedIn() {
  link_->PollTick = 0;
  Flags().LoggedIn = true;
  SetIndicator(ui.Edit_logon, QStringLiteral("ZALOGOWANY"), kGreen);
  ShowControls(WindowState::C);
  StatusOn();
}

void TMain::ShowLoggedOut() {
  Flags().HistoryStopped = true;
  Flags().PollEnabled = false;
  // A download left the tick off; logged out, the window ticks again (a
  // firmware window's wait and the next login count on it).
  link_->SetTimerEnabled(true);
  SetIndicator(ui.Edit_logon, QStringLiteral("WYLOGOWANY"), kRed);
  Flags().LoggedIn = false;
  ShowControls(WindowState::B);
  StatusOff();
  status_.ShowNoVersion();
  ui.BarRSSI->setValue(0);
}

void TMain::ShowConnected() {
  SetIndicator(ui.Edit_status, QStringLiteral("POŁĄCZONY"), kGreen);
  states_->Apply(WindowState::B, SwitchedBy::Link);
  ui.ButtonFirmware->setEnabled(true);
}

void TMain::ShowDisconnected() {
  Flags().HistoryStopped = true;
  SetIndicator(ui.Edit_status, QStringLiteral("ROZŁĄCZONY"), kRed);
  states_->Apply(WindowState::A, SwitchedBy::Link);
}

void TMain::Disconnect() {
  // Nothing new may start while the line is being dropped.
  TDeviceLink::Exchange hold(*link_);
  ShowDisconnected();
  PauseOneSecond();
  link_->ClosePort();
  // A login reply that came during the pause must not leave its version
  // showing: without a connection the version is unknown.
  status_.ShowNoVersion();
}

void TMain::PauseOneSecond() {
  time_.RunEvents(1000);
}

void TMain::PauseHalfSecond() {
  time_.RunEvents(500);
}

void TMain::Button_polaczClick() {
  ui.Button_polacz->setEnabled(false);
  // A failed open leaves the notice up behind the port's error box; the
  // exception handler hides it after the box.
  formCom_->show();
  QCoreApplication::processEvents();
  link_->SetTimerEnabled(true);
  if (ui.ComCombo->currentIndex() >= 0 && !comPort_->Connected())
    link_->OpenPort();
  formCom_->hide();
  if (!comPort_->Connected())
    return;

  // Each pause lets the user disconnect or close the window.
  const std::uint64_t connection = link_->Connection();
  const auto lost = [&] { return !link_->StillOpen(connection); };
  ShowConnected();
  comPort_->SetDtrLine(true);
  comPort_->SetRtsLine(true);
  PauseOneSecond();
  if (lost())
    return;
  link_->SendFrame(WakeUp, QByteArray(WakeUpLength, '0'));
  PauseOneSecond();
  if (lost())
    return;
  link_->SendFrame(Login, ui.Edit_haslo->text().toLatin1());
  if (!link_->WaitReply(LoginWaitTicks, Login))
    return;
  // Frames that arrive while the box is open overwrite the last reply.
  const QByteArray reply = link_->LastReplyPayload;
  if (!reply.isEmpty() && std::uint8_t(reply[0]) == LoginAccepted) {
    ShowLoggedIn();
    return;
  }
  prompts_.Beep();
  prompts_.ShowError(QStringLiteral("Błędne hasło"));
  QCoreApplication::processEvents();
  ShowLoggedOut();
  // The device did answer: its version stays in view while the user
  // corrects the password, unless the line went meanwhile.
  if (!lost())
    status_.ShowVersion(reply);
}

void TMain::Button_rozlaczClick() {
  // A status poll waiting for its reply is let finish; the logout follows.
  if (link_->PollRunning()) {
    ui.Button_rozlacz->setEnabled(false);
    link_->AfterExchange([this] {
      Guarded([this] {
        if (comPort_->Connected())
          LogOutAndDisconnect();
      });
    });
    return;
  }
  LogOutAndDisconnect();
}

void TMain::LogOutAndDisconnect() {
  ShowDisconnected();
  ShowLoggedOut();
  // Inside another exchange (a login waiting, say) the line is simply
  // dropped: that wait ends as soon as the port is closed.
  if (comPort_->Connected()) {
    link_->RunExchange([this] {
      link_->SendFrame(Logout, "W");
      if (link_->WaitReply(LogoutWaitTicks, Logout)) {
        prompts_.Beep();
        prompts_.ShowInformation(QStringLiteral("Wylogowano ze TQ-7"));
      }
    });
  }
  StatusOff();
  Disconnect();
}

void TMain::ApplyPort(const QString& name) {
  if (!comPort_->Connected() || comPort_->Port() == name) {
    comPort_->SetPort(name);
    if (Flags().LoggedIn)
      ui.Button_polacz->setEnabled(false);
    return;
  }
  // The open port moves to another device, which nobody has logged in to.
  TDeviceLink::Exchange hold(*link_);
  ShowLoggedOut();
  link_->ClosePort();
  comPort_->SetPort(name);
  try {
    link_->OpenPort();
  } catch (...) {
    ShowDisconnected();
    throw;
  }
  comPort_->SetDtrLine(true);
  comPort_->SetRtsLine(true);
  ShowConnected();
}

void TMain::ComPortLineLost() {
  if (Flags().Closing || !comPort_->Connected())
    return;
  const QString port = comPort_->Port();
  ShowLoggedOut();
  ShowDisconnected();
  link_->ClosePort();
  prompts_.Beep();
  prompts_.ShowError(
      QStringLiteral("Utracono połączenie z portem %1.\nSprawdź przewód i zasilanie TQ-7.")
          .arg(port));
}

void TMain::LineLost() {
  ComPortLineLost();
}

void TMain::HandleException(std::exception_ptr error) {
  ui.Button_polacz->setEnabled(true);
  QString message;
  bool conversion = false;
  try {
    std::rethrow_exception(error);
  } catch (const EConvertError& e) {
    message = QString::fromUtf8(e.what());
    conversion = true;
  } catch (const EComPort& e) {
    message = QString::fromUtf8(e.what());
    // Serial devices belong to a group; the user has to be in it.
    if (e.Code() == ComError::Open && e.SystemError() == EACCES)
      message += QStringLiteral(
          "\nBrak uprawnień do portu: dodaj użytkownika do grupy dialout "
          "(sudo usermod -aG dialout $USER), a potem wyloguj się i zaloguj ponownie.");
  } catch (const std::exception& e) {
    message = QString::fromUtf8(e.what());
  } catch (...) {
    message = QStringLiteral("Nieznany błąd");
  }
  prompts_.ShowError(message);
  if (conversion) {
    prompts_.Beep();
    prompts_.ShowMessage(QStringLiteral("Port COM niedostępny"));
  }
  formCom_->hide();
  if (Flags().Closing) {
    QCoreApplication::quit();
    QCoreApplication::processEvents();
  }
}

void TMain::AppendTrace(const QString& line, const QColor& colour) {
  pane_->AppendInView(line, colour);
}

void TMain::ButtonKonfigClick() {
  const auto groups = ui.ConfigGroups();
  const bool show = ui.GroupNumery->isHidden();
  for (QWidget* group : groups)
    group->setVisible(show);
  if (show)
    KeepOnScreen();
}

void TMain::KeepOnScreen() {
  // The layout fixes the window's new size at once; the window system
  // reports the resize later, so place the window for the size to come.
  if (layout())
    layout()->activate();
  const QScreen* display = screen();
  if (display == nullptr)
    return;
  const QRect room = display->availableGeometry();
  QRect frame = frameGeometry();
  frame.setWidth(frame.width() - width() + minimumWidth());
  if (frame.right() > room.right())
    frame.moveRight(room.right());
  if (frame.left() < room.left())
    frame.moveLeft(room.left());
  if (frame.topLeft() != frameGeometry().topLeft())
    move(frame.topLeft());
}

void TMain::Oprogramie1Click() {
  TFInfo info(this);
  info.exec();
}
