#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

#include "DeviceFrame.h"

class ILinkHost;
class IPrompts;
class QTimer;
class TComPort;
class TimeSource;

// The device link: sends frames, waits for replies with a countdown and two
// resends, assembles received bytes into frames and dispatches each of them,
// and runs the 100 ms tick that times the waits and starts the status poll.
// Everything runs on the window's thread.
class TDeviceLink : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<void(const QByteArray& payload)>;

  static constexpr std::uint8_t StatusType = 253;
  static constexpr int PollEveryTicks = 5;

  TDeviceLink(TComPort& port, ILinkHost& host, IPrompts& prompts, const TimeSource& time,
              QObject* parent = nullptr);
  ~TDeviceLink() override;

  // Link state, read and written by the session and the subsystems.
  QByteArray LastFrame;
  std::uint8_t LastReplyType = 0;
  QByteArray LastReplyPayload;
  std::uint16_t ReplyCountdown = 0;
  bool Busy = false;
  std::uint8_t PollTick = 0;
  bool PollEnabled = false;
  bool LoggedIn = false;
  std::uint8_t LastChar = 0;
  bool ServiceTrace = false;

  QTimer* Timer() const { return timer_; }
  TComPort& ComPort() const { return port_; }
  const TimeSource& Time() const { return time_; }

  // Registers what a received frame of this type does to the window.
  void SetHandler(std::uint8_t type, Handler handler);

  void SendFrame(std::uint8_t type, QByteArrayView payload);
  bool SendFrameWait(std::uint8_t type, QByteArrayView payload, std::uint16_t timeout);
  bool WaitReply(std::uint16_t timeout, std::uint8_t type);

  void ComPortRxChar(int Count);
  void ParseReceived();
  void DispatchFrame(std::uint8_t type, const QByteArray& payload);
  void TimerTimer();
  void BoxSerwisClick(bool checked) { ServiceTrace = checked; }

  // Drops a partly received frame and frames not yet dispatched, so that a
  // new connection starts clean.
  void ResetReceiver();

  // True while a send, a wait or a user's device exchange is in progress; a
  // command that would start another exchange then is refused.
  bool ExchangeActive() const { return Busy || exchangeDepth_ > 0 || dispatching_; }

  // Marks a user command's whole device exchange (several frames and pauses).
  class Exchange {
   public:
    explicit Exchange(TDeviceLink& link) : link_(link) { ++link_.exchangeDepth_; }
    ~Exchange() { --link_.exchangeDepth_; }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

   private:
    TDeviceLink& link_;
  };

 private:
  void PollStatus();
  void Transmit(std::uint8_t type, QByteArrayView payload);
  void Trace(const QString& prefix, QByteArrayView bytes, const QColor& colour);

  TComPort& port_;
  ILinkHost& host_;
  IPrompts& prompts_;
  const TimeSource& time_;
  QTimer* timer_;

  FrameParser parser_;
  std::deque<ReceivedFrame> pending_;
  bool dispatching_ = false;
  int exchangeDepth_ = 0;
  // Replies received since the last send, by type: a wait succeeds on a
  // reply even when later frames arrived after it in the same read.
  QHash<std::uint8_t, QByteArray> receivedSinceSend_;
  std::array<Handler, 256> handlers_;
};
