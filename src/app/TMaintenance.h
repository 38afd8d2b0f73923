#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>

class IPrompts;
class ISession;
class QWidget;
class TDeviceLink;
class TFhaslo_nowe;
struct TMainUi;

// The one-shot service commands of the group "Opcje TQ-7": setting the
// device clock, resetting the SMS and voice counters, restarting the device,
// and changing its password in the dialog TFhaslo_nowe.
class TMaintenance : public QObject {
  Q_OBJECT

 public:
  TMaintenance(TMainUi& ui, QWidget& window, TDeviceLink& link, ISession& session,
               IPrompts& prompts, QObject* parent = nullptr);

  // The computer's clock, read once for each setting of the device clock.
  std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

  void ButtonZegarClick();
  void ButtonResetlimitClick();
  void ButtonRestartClick();
  void Button_zmiana_haslaClick();

 private:
  void ShowPasswordDialog();
  // Handlers of the password dialog.
  void FormCreate(TFhaslo_nowe& dialog);
  void Button1Click(const QPointer<TFhaslo_nowe>& dialog);
  void FormClose();
  // The live status comes back unless the window is closing (and only
  // over a session still logged in, which the session itself sees to).
  void RestoreStatus();

  TMainUi& ui_;
  QWidget& window_;
  TDeviceLink& link_;
  ISession& session_;
  IPrompts& prompts_;
};
