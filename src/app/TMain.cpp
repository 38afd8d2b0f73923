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
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <initializer_list>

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

void SetEnabled(std::initializer_list<QWidget*> widgets, bool enabled) {
  for (QWidget* w : widgets)
    w->setEnabled(enabled);
}

}  // namespace

TMain::TMain(IPrompts& prompts, const TimeSource& time, TPortChooser::PortLister lister,
             QWidget* parent)
    : QMainWindow(parent),
      prompts_(prompts),
      time_(time),
      comPort_(new TComPort(this)),
      link_(nullptr),
      formCom_(nullptr),
      formProgres_(nullptr),
      formJakieCOM_(nullptr),
      ports_(nullptr),
      status_(ui) {
  ui.setupUi(this);
  comPort_->setObjectName(QStringLiteral("ComPort"));
  link_ = new TDeviceLink(*comPort_, *this, prompts_, time_, this);
  formProgres_ = new TFormProgres(this);
  formCom_ = new TFormCom(this);
  formJakieCOM_ = new TFormJakieCOM(this);
  ports_ = new TPortChooser(
      ui, *comPort_, *formJakieCOM_, std::move(lister),
      [this](const std::function<void()>& action) { Guarded(action); }, this);
  ConnectControls();
  FormCreate();
}

TMain::~TMain() = default;

void TMain::ConnectControls() {
  const auto click = [this](QAbstractButton* button, void (TMain::*handler)()) {
    connect(button, &QAbstractButton::clicked, this,
            [this, handler] { Guarded([&] { (this->*handler)(); }); });
  };
  click(ui.Button_polacz, &TMain::Button_polaczClick);
  click(ui.Button_rozlacz, &TMain::Button_rozlaczClick);
  click(ui.ButtonKonfig, &TMain::ButtonKonfigClick);
  connect(ui.Oprogramie1, &QAction::triggered, this,
          [this] { Guarded([this] { Oprogramie1Click(); }); });
  connect(ui.BoxSerwis, &QCheckBox::toggled, link_, &TDeviceLink::BoxSerwisClick);
  connect(comPort_, &TComPort::OnLineLost, this,
          [this] { Guarded([this] { ComPortLineLost(); }); });

  link_->SetHandler(Login, [this](const QByteArray& payload) { status_.ShowVersion(payload); });
  link_->SetHandler(TDeviceLink::StatusType,
                    [this](const QByteArray& payload) { status_.ShowStatus(payload); });

  ui.Edit_haslo->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,4}")), ui.Edit_haslo));
  ui.Edit_haslo->installEventFilter(this);
}

bool TMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui.Edit_haslo && event->type() == QEvent::FocusOut)
    Edit_hasloExit();
  return QMainWindow::eventFilter(watched, event);
}

void TMain::Guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void TMain::FormCreate() {
  Closing = false;
  ShowDisconnected();
  ShowLoggedOut();
  comPort_->SetBaudRate(TComPort::br115200);
  StatusOff();
  ui.trm->clear();
  ui.Button_polacz->setEnabled(false);
  Guarded([this] { ports_->SelectFirstPort(); });
}

void TMain::FormClose() {
  Closing = true;
  ShowLoggedOut();
  StatusOff();
  Guarded([this] { Disconnect(); });
  formJakieCOM_->hide();
  QCoreApplication::quit();
}

void TMain::closeEvent(QCloseEvent* event) {
  if (!Closing)
    FormClose();
  event->accept();
}

void TMain::Edit_hasloExit() {
  if (ui.Edit_haslo->text().size() < PasswordLength)
    ui.Edit_haslo->setText(kDefaultPassword);
}

void TMain::StatusOn() {
  link_->PollEnabled = true;
  ui.StatusBar->show();
  ui.StatusBarPanel->clear();
  ui.ButtonPobierz->setEnabled(true);
  ui.LabelSMS->clear();
  ui.LabelVoice->clear();
}

void TMain::StatusOff() {
  link_->PollEnabled = false;
  ui.StatusBar->hide();
  status_.Clear();
}

void TMain::ShowLoggedIn() {
  link_->PollTick = 0;
  link_->LoggedIn = true;
  SetIndicator(ui.Edit_logon, QStringLiteral("ZALOGOWANY"), kGreen);
  ui.Edit_haslo->setEnabled(false);
  SetEnabled({ui.Button_zmiana_hasla, ui.ButtonRestart, ui.ButtonResetlimit, ui.ButtonZegar,
              ui.ButtonPobierz, ui.ButtonSTOP, ui.ButtonCLR, ui.ButtonZapisz, ui.ButtonKasuj,
              ui.ButtonKonfig, ui.Icon_get, ui.Icon_put},
             true);
  ui.Pobierz1->setEnabled(true);
  ui.Zapisz1->setEnabled(true);
  StatusOn();
  ui.Button_polacz->setEnabled(false);
}

void TMain::ShowLoggedOut() {
  HistoryStopped = true;
  link_->PollEnabled = false;
  SetIndicator(ui.Edit_logon, QStringLiteral("WYLOGOWANY"), kRed);
  link_->LoggedIn = false;
  ui.Edit_haslo->setEnabled(true);
  ui.Button_polacz->setEnabled(true);
  SetEnabled({ui.Button_zmiana_hasla, ui.ButtonRestart, ui.ButtonResetlimit, ui.ButtonZegar,
              ui.ButtonPobierz, ui.ButtonSTOP, ui.ButtonCLR, ui.ButtonZapisz, ui.ButtonKasuj,
              ui.Icon_get, ui.Icon_put},
             false);
  ui.Pobierz1->setEnabled(false);
  ui.Zapisz1->setEnabled(false);
  StatusOff();
  status_.ShowNoVersion();
  ui.BarRSSI->setValue(0);
}

void TMain::ShowDisconnected() {
  HistoryStopped = true;
  SetIndicator(ui.Edit_status, QStringLiteral("ROZŁĄCZONY"), kRed);
  ui.ComCombo->setEnabled(true);
  ui.Button_rozlacz->setEnabled(false);
}

void TMain::ClosePortNow() {
  if (comPort_->Connected())
    comPort_->ClosePort();
  link_->ResetReceiver();
}

void TMain::Disconnect() {
  ShowDisconnected();
  PauseOneSecond();
  ClosePortNow();
}

void TMain::PauseOneSecond() {
  time_.RunEvents(1000);
}

void TMain::PauseHalfSecond() {
  time_.RunEvents(500);
}

void TMain::Button_polaczClick() {
  if (link_->ExchangeActive())
    return;
  TDeviceLink::Exchange exchange(*link_);
  ui.Button_polacz->setEnabled(false);
  auto hideNotice = qScopeGuard([this] { formCom_->hide(); });
  formCom_->show();
  QCoreApplication::processEvents();
  link_->Timer()->start();
  if (ui.ComCombo->currentIndex() >= 0 && !comPort_->Connected()) {
    link_->ResetReceiver();
    comPort_->OpenPort();
  }
  formCom_->hide();
  if (!comPort_->Connected())
    return;

  SetIndicator(ui.Edit_status, QStringLiteral("POŁĄCZONY"), kGreen);
  ui.ComCombo->setEnabled(false);
  ui.Button_rozlacz->setEnabled(true);
  ui.ButtonFirmware->setEnabled(true);
  comPort_->SetDtrLine(true);
  comPort_->SetRtsLine(true);
  // Each pause lets the user disconnect or close the window.
  PauseOneSecond();
  if (!comPort_->Connected())
    return;
  link_->SendFrame(WakeUp, QByteArray(WakeUpLength, '0'));
  PauseOneSecond();
  if (!comPort_->Connected())
    return;
  link_->SendFrame(Login, ui.Edit_haslo->text().toLatin1());
  if (!link_->WaitReply(LoginWaitTicks, Login))
    return;
  if (!link_->LastReplyPayload.isEmpty() &&
      std::uint8_t(link_->LastReplyPayload[0]) == LoginAccepted) {
    ShowLoggedIn();
    return;
  }
  prompts_.Beep();
  prompts_.ShowError(QStringLiteral("Błędne hasło"));
  QCoreApplication::processEvents();
  ShowLoggedOut();
  // The device did answer: its version stays in view while the user
  // corrects the password.
  status_.ShowVersion(link_->LastReplyPayload);
}

void TMain::Button_rozlaczClick() {
  ShowDisconnected();
  ShowLoggedOut();
  // Inside another exchange (a login or poll waiting) the line is simply
  // dropped: that wait ends as soon as the port is closed.
  if (!link_->ExchangeActive() && comPort_->Connected()) {
    TDeviceLink::Exchange exchange(*link_);
    link_->SendFrame(Logout, "W");
    if (link_->WaitReply(LogoutWaitTicks, Logout)) {
      prompts_.Beep();
      prompts_.ShowInformation(QStringLiteral("Wylogowano ze TQ-7"));
    }
  }
  StatusOff();
  Disconnect();
}

void TMain::ComPortLineLost() {
  if (Closing || !comPort_->Connected())
    return;
  const QString port = comPort_->Port();
  ShowLoggedOut();
  ShowDisconnected();
  ClosePortNow();
  prompts_.Beep();
  prompts_.ShowError(
      QStringLiteral("Utracono połączenie z portem %1.\nSprawdź przewód i zasilanie TQ-7.")
          .arg(port));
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
  if (Closing) {
    QCoreApplication::quit();
    QCoreApplication::processEvents();
  }
}

void TMain::AppendTrace(const QString& line, const QColor& colour) {
  QTextCursor cursor(ui.trm->document());
  cursor.movePosition(QTextCursor::End);
  if (!ui.trm->document()->isEmpty())
    cursor.insertBlock();
  QTextCharFormat format;
  format.setForeground(colour);
  cursor.insertText(line, format);
  ui.trm->moveCursor(QTextCursor::End);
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
