#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <vector>

#include "maintenance/FirmwareBlocks.h"

class IPrompts;
class ISession;
class QWidget;
class TDeviceLink;
class TFboot;
class TimeSource;
struct TMainUi;

// The firmware update: "Aktualizacja" opens the line and the window TFboot,
// in which a checked firmware file is sent to the device's bootloader block
// by block, each block acknowledged by the single byte "!".
class TFirmwareUpdate : public QObject {
  Q_OBJECT

 public:
  TFirmwareUpdate(TMainUi& ui, QWidget& window, TDeviceLink& link, ISession& session,
                  IPrompts& prompts, const TimeSource& time, QObject* parent = nullptr);

  void ButtonFirmwareClick();

 private:
  enum class Ack { Received, Missing, Abandoned };

  void OpenLine();
  void ShowWindow();
  // Handlers of the firmware window.
  void FormCreate(TFboot& form);
  void FormClose();
  void Button1Click();
  void ButtonStartClick();

  // Sends the blocks; false when the update was abandoned midway.
  bool Transfer(const std::vector<Firmware::Block>& blocks, const std::function<bool()>& gone);
  Ack AwaitAck(const QByteArray& payload, int& resendsLeft, const std::function<bool()>& gone);
  void EndSession();
  void Abandon();

  TMainUi& ui_;
  QWidget& window_;
  TDeviceLink& link_;
  ISession& session_;
  IPrompts& prompts_;
  const TimeSource& time_;

  QPointer<TFboot> form_;  // the window of this opening
  bool formClosed_ = false;
  QByteArray image_;  // of the last file that passed the checks
};
