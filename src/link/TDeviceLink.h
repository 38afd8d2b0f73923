#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "DeviceFrame.h"
#include "SessionFlags.h"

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
  // The longest a stream of frames keeps window events waiting.
  static constexpr int EventsEveryMs = 5;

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
  std::uint8_t LastChar = 0;
  bool ServiceTrace = false;
  SessionFlags Session;

  QTimer* Timer() const { return timer_; }
  TComPort& ComPort() const { return port_; }
  const TimeSource& Time() const { return time_; }

  // The 100 ms tick as the session wants it. A reply wait keeps it ticking
  // while it runs even when it is switched off, so that no wait can hang
  // on a timer that a download stopped.
  void SetTimerEnabled(bool enabled);
  bool TimerEnabled() const { return timerWanted_; }

  // Registers what a received frame of this type does to the window.
  void SetHandler(std::uint8_t type, Handler handler);

  // Opening and closing through the link starts every connection with an
  // empty receiver; a wait running across either ends without a result.
  void OpenPort();
  void ClosePort();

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
  // Changes with every connection: a step that let events run can tell
  // whether it still talks to the device it started with.
  std::uint64_t Connection() const { return connection_; }
  // The port is still open on the connection a step started with.
  bool StillOpen(std::uint64_t connection) const;

  // True while a send, a wait, a dispatch or a held exchange is in progress;
  // a command that would start another exchange then is refused.
  bool ExchangeActive() const { return Busy || exchangeDepth_ > 0 || dispatching_; }
  // True while the status poll is the exchange in progress.
  bool PollRunning() const { return pollRunning_; }

  // Runs the action as one exchange, or refuses it quietly (false) while
  // another runs. Actions queued with AfterExchange run once it has ended.
  bool RunExchange(const std::function<void()>& action);
  // Runs the action as soon as no exchange is in progress: at once when
  // none is.
  void AfterExchange(std::function<void()> action);

  // Holds an exchange for its lifetime whether or not another runs: nothing
  // new starts while, say, the line is being dropped.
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
  // False when the device was found gone; the host has been told.
  bool Write(const QByteArray& frame);
  void Trace(const QString& prefix, QByteArrayView bytes, const QColor& colour);
  void UpdateTimer();
  void RunDeferred();

  TComPort& port_;
  ILinkHost& host_;
  IPrompts& prompts_;
  const TimeSource& time_;
  QTimer* timer_;
  bool timerWanted_ = true;

  FrameParser parser_;
  std::deque<ReceivedFrame> pending_;
  bool dispatching_ = false;
  QElapsedTimer sinceEvents_;
  bool pollRunning_ = false;
  int exchangeDepth_ = 0;
  int waitDepth_ = 0;
  // Counts connections: a wait that sees it change has lost its port.
  std::uint64_t connection_ = 0;
  // Replies received since the last send, by type: a wait succeeds on a
  // reply even when later frames arrived after it in the same read.
  QHash<std::uint8_t, QByteArray> receivedSinceSend_;
  std::array<Handler, 256> handlers_;
  std::vector<std::function<void()>> afterExchange_;
};
