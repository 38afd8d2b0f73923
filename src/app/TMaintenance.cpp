#include "TMaintenance.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "PasswordField.h"
#include "app/ui/TFhaslo_nowe.h"
#include "app/ui/TMainUi.h"
#include "link/Prompts.h"
#include "link/Session.h"
#include "link/SessionFlags.h"
#include "link/TDeviceLink.h"
#include "maintenance/MaintenanceFrames.h"
#include "serial/TComPort.h"

using namespace Maintenance;

TMaintenance::TMaintenance(TMainUi& ui, QWidget& window, TDeviceLink& link, ISession& session,
                           IPrompts& prompts, QObject* parent)
    : QObject(parent), ui_(ui), window_(window), link_(link), session_(session), prompts_(prompts) {
  setObjectName(QStringLiteral("Maintenance"));
  connect(ui_.ButtonZegar, &QPushButton::clicked, this,
          [this] { session_.Command([this] { ButtonZegarClick(); }); });
  connect(ui_.ButtonResetlimit, &QPushButton::clicked, this,
          [this] { session_.Command([this] { ButtonResetlimitClick(); }); });
  connect(ui_.ButtonRestart, &QPushButton::clicked, this,
          [this] { session_.Command([this] { ButtonRestartClick(); }); });
  connect(ui_.Button_zmiana_hasla, &QPushButton::clicked, this,
          [this] { session_.Guarded([this] { Button_zmiana_haslaClick(); }); });
}

void TMaintenance::RestoreStatus() {
  if (!session_.Flags().Closing)
    session_.StatusOn();
}

void TMaintenance::ButtonZegarClick() {
  session_.StatusOff();
  auto restore = qScopeGuard([this] { RestoreStatus(); });
  link_.SendFrame(ClockSet, ClockPayload(Clock()));
  if (link_.WaitReply(ClockWaitTicks, ClockSet))
    prompts_.ShowInformation(QStringLiteral("Ustawiono zegar w TQ-7"));
}

void TMaintenance::ButtonResetlimitClick() {
  link_.SendFrame(CounterReset, CounterResetPayload);
}

void TMaintenance::ButtonRestartClick() {
  link_.SendFrame(Restart, RestartPayload);
}

void TMaintenance::Button_zmiana_haslaClick() {
  // Refused like any command while an exchange runs; the dialog itself is
  // shown outside it, so that "Zapisz" can start one.
  session_.CommandThen([this] { session_.StatusOff(); }, [this] { ShowPasswordDialog(); });
}

void TMaintenance::ShowPasswordDialog() {
  const QPointer<TFhaslo_nowe> dialog = new TFhaslo_nowe(&window_);
  auto release = qScopeGuard([dialog] { delete dialog.data(); });
  FormCreate(*dialog);
  dialog->exec();
}

void TMaintenance::FormCreate(TFhaslo_nowe& dialog) {
  session_.Flags().PollEnabled = false;
  // The login field's rule: a password of any other shape could never be
  // typed there to log in again.
  AcceptPasswordDigits(*dialog.Edit_haslo_nowe);
  const QPointer<TFhaslo_nowe> guarded = &dialog;
  connect(dialog.Button1, &QPushButton::clicked, this,
          [this, guarded] { session_.Command([&] { Button1Click(guarded); }); });
  connect(&dialog, &QDialog::finished, this, [this] { session_.Guarded([this] { FormClose(); }); });
}

void TMaintenance::Button1Click(const QPointer<TFhaslo_nowe>& dialog) {
  if (!dialog)
    return;
  const QString password = dialog->Edit_haslo_nowe->text();
  if (!IsDevicePassword(password)) {
    prompts_.ShowError(QStringLiteral("Hasło musi mieć 4 cyfry"));
    return;
  }
  const std::uint64_t connection = link_.Connection();
  link_.SendFrame(PasswordChange, PasswordPayload(password));
  if (!link_.WaitReply(PasswordWaitTicks, PasswordChange))
    return;
  // The device uses the new password from now on, whatever happens next.
  ui_.Edit_haslo->setText(password);
  prompts_.ShowInformation(QStringLiteral("Hasło zmienione"));
  // The box let events run: the line may have gone or the window be closing.
  if (!session_.Flags().Closing && link_.StillOpen(connection))
    session_.ShowLoggedIn();
  if (dialog)
    dialog->close();
}

void TMaintenance::FormClose() {
  RestoreStatus();
}
