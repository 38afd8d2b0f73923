#pragma once

#include <QObject>

#include <cstdint>
#include <memory>

class IPrompts;
class ISession;
class QByteArray;
class TConfigControls;
class TConfigEditing;
class TDeviceLink;
class TFormProgres;
struct SaveDialogFilter;
class TimeSource;
struct TMainUi;

// The device configuration in the window: reads it from the device and
// writes it back parameter by parameter with the progress window, applies
// every parameter the device sends, saves it to a file and loads it again.
// Owns the speed buttons Icon_get, Icon_put, SpeedButton1 and SpeedButton2,
// the menus "Dane" and "Plik" and the editing rules of the controls.
class TConfigController : public QObject {
  Q_OBJECT

 public:
  TConfigController(TMainUi& ui, TDeviceLink& link, ISession& session, IPrompts& prompts,
                    const TimeSource& time, TFormProgres& progress, SaveDialogFilter& saveFilter,
                    QObject* parent = nullptr);
  ~TConfigController() override;

  void ReadConfiguration();
  void WriteConfiguration();
  void SaveConfigFile();
  void LoadConfigFile();
  // A parameter's value from the device into its controls, in their rest colours.
  void ApplyConfigFrame(std::uint8_t type, const QByteArray& payload);

  TConfigControls& Controls() const { return *controls_; }
  TConfigEditing& Editing() const { return *editing_; }

 private:
  using Sequence = void (TConfigController::*)();
  // A transfer runs as one exchange; pressed while a status poll waits for
  // its reply, it follows the poll.
  void StartTransfer(Sequence sequence);
  void ShowProgress(const QString& text);
  void HideProgress();
  void EnableTransfers(bool enabled);
  // The line was dropped, or the user logged out, since `connection` began.
  bool Lost(std::uint64_t connection) const;

  TMainUi& ui_;
  TDeviceLink& link_;
  ISession& session_;
  IPrompts& prompts_;
  const TimeSource& time_;
  TFormProgres& progress_;
  SaveDialogFilter& saveFilter_;
  std::unique_ptr<TConfigControls> controls_;
  TConfigEditing* editing_;
  bool transferQueued_ = false;
};
