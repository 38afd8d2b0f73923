#include "TDeviceLink.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTimer>
#include <QtGlobal>

#include <cerrno>

#include "LinkHost.h"
#include "Prompts.h"
#include "TimeSource.h"
#include "TraceLine.h"
#include "serial/TComPort.h"

namespace {
constexpr int ResendsPerWait = 2;
constexpr int PauseAfterWaitMs = 10;
constexpr std::uint16_t PollWaitTicks = 10;

// A hung-up terminal (the adapter pulled out) fails every write with EIO;
// a device that went away altogether, with ENXIO or ENODEV.
bool DeviceGone(const EComPort& error) {
  const int cause = error.SystemError();
  return error.Code() == ComError::Write && (cause == EIO || cause == ENXIO || cause == ENODEV);
}
}  // namespace

TDeviceLink::TDeviceLink(TComPort& port, ILinkHost& host, IPrompts& prompts, const TimeSource& time,
                         QObject* parent)
    : QObject(parent),
      port_(port),
      host_(host),
      prompts_(prompts),
      time_(time),
      timer_(new QTimer(this)) {
  timer_->setObjectName(QStringLiteral("Timer"));
  timer_->setInterval(time_.TickInterval());
  // Waits are counted in ticks; a coarse timer would cut them short.
  timer_->setTimerType(Qt::PreciseTimer);
  connect(timer_, &QTimer::timeout, this, &TDeviceLink::TimerTimer);
  connect(&port_, &TComPort::OnRxChar, this, &TDeviceLink::ComPortRxChar);
  timer_->start();
}

TDeviceLink::~TDeviceLink() = default;

void TDeviceLink::SetHandler(std::uint8_t type, Handler handler) {
  handlers_[type] = std::move(handler);
}

void TDeviceLink::SetTimerEnabled(bool enabled) {
  timerWanted_ = enabled;
  UpdateTimer();
}

void TDeviceLink::UpdateTimer() {
  const bool run = timerWanted_ || waitDepth_ > 0;
  if (run && !timer_->isActive())
    timer_->start();
  else if (!run && timer_->isActive())
    timer_->stop();
}

void TDeviceLink::OpenPort() {
  if (port_.Connected())
    return;
  ResetReceiver();
  port_.OpenPort();
}

void TDeviceLink::ClosePort() {
  if (port_.Connected())
    port_.ClosePort();
  ResetReceiver();
}

void TDeviceLink::Trace(const QString& prefix, QByteArrayView bytes, const QColor& colour) {
  if (ServiceTrace)
    host_.AppendTrace(TraceLine::Format(prefix, bytes), colour);
}

void TDeviceLink::Transmit(std::uint8_t type, QByteArrayView payload) {
  LastFrame = DeviceFrame::Build(type, payload);
  // A frame sent while a wait runs (from a handler inside it) must not wipe
  // the replies that wait is looking for.
  if (waitDepth_ == 0) {
    LastReplyType = 0;
    LastReplyPayload.clear();
    receivedSinceSend_.clear();
  }
  if (Write(LastFrame))
    Trace(QStringLiteral("TX: "), LastFrame, TraceLine::SentColour);
}

bool TDeviceLink::Write(const QByteArray& frame) {
  try {
    port_.WriteBytes(frame);
    return true;
  } catch (const EComPort& error) {
    if (!DeviceGone(error))
      throw;
  }
  // The monitoring thread's report of the hang-up may still be on its way:
  // the loss is told now, once, and the frame goes with the line. Whatever
  // waits on this connection sees it closed.
  host_.LineLost();
  return false;
}

void TDeviceLink::SendFrame(std::uint8_t type, QByteArrayView payload) {
  const bool wasBusy = Busy;
  Busy = true;
  auto idle = qScopeGuard([this, wasBusy] {
    Busy = wasBusy;
    PollTick = 0;
  });
  Transmit(type, payload);
}

bool TDeviceLink::SendFrameWait(std::uint8_t type, QByteArrayView payload, std::uint16_t timeout) {
  const bool wasBusy = Busy;
  Busy = true;
  auto idle = qScopeGuard([this, wasBusy] {
    Busy = wasBusy;
    PollTick = 0;
  });
  Transmit(type, payload);
  const bool result = WaitReply(timeout, type);
  time_.Sleep(PauseAfterWaitMs);
  return result;
}

bool TDeviceLink::WaitReply(std::uint16_t timeout, std::uint8_t type) {
  // Receive notifications are handed over one at a time: inside a dispatch
  // the next one cannot come, so such a wait could never end with a reply.
  Q_ASSERT_X(!dispatching_, "TDeviceLink::WaitReply", "a reply wait started inside a dispatch");
  if (dispatching_) {
    qWarning("TDeviceLink: a reply wait started inside a dispatch was refused");
    return false;
  }
  const bool wasBusy = Busy;
  Busy = true;
  ++waitDepth_;
  UpdateTimer();
  auto idle = qScopeGuard([this, wasBusy] {
    Busy = wasBusy;
    PollTick = 0;
    --waitDepth_;
    UpdateTimer();
  });
  const QByteArray frame = LastFrame;
  const std::uint64_t connection = connection_;
  ReplyCountdown = timeout;
  int resendsLeft = ResendsPerWait;

  for (;;) {
    // Blocks until something happens: a receive event, a tick, user input.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // The port was closed or moved under the wait (disconnect, window
    // closing, line lost): whoever did it has told the user.
    if (connection != connection_ || !port_.Connected())
      return false;
    if (const auto reply = receivedSinceSend_.constFind(type); reply != receivedSinceSend_.cend()) {
      LastReplyType = type;
      LastReplyPayload = *reply;
      return true;
    }
    if (ReplyCountdown > 0)
      continue;
    if (resendsLeft > 0) {
      --resendsLeft;
      ReplyCountdown = timeout;
      Write(frame);
      continue;
    }
    prompts_.Beep();
    prompts_.ShowError(QStringLiteral("Brak odpowiedzi z TQ-7"));
    host_.Disconnect();
    host_.ShowLoggedOut();
    QCoreApplication::processEvents();
    return false;
  }
}

void TDeviceLink::ComPortRxChar(int Count) {
  try {
    LastChar = '.';
    const QByteArray bytes = port_.ReadBytes(Count);
    if (bytes.size() == 1)
      LastChar = static_cast<std::uint8_t>(bytes[0]);
    parser_.Append(bytes);
    ParseReceived();
  } catch (...) {
    host_.HandleException(std::current_exception());
  }
}

void TDeviceLink::ParseReceived() {
  Trace(QStringLiteral("RX: "), parser_.Buffered(), TraceLine::ReceivedColour);
  while (auto frame = parser_.Next()) {
    receivedSinceSend_.insert(frame->type, frame->payload);
    pending_.push_back(std::move(*frame));
  }
  // A dispatch lets events run; frames received meanwhile wait their turn
  // here so that none overtakes an earlier one.
  if (dispatching_)
    return;
  dispatching_ = true;
  auto done = qScopeGuard([this] { dispatching_ = false; });
  while (!pending_.empty()) {
    ReceivedFrame frame = std::move(pending_.front());
    pending_.pop_front();
    LastReplyType = frame.type;
    LastReplyPayload = frame.payload;
    try {
      DispatchFrame(frame.type, frame.payload);
    } catch (...) {
      host_.HandleException(std::current_exception());
    }
  }
}

void TDeviceLink::DispatchFrame(std::uint8_t type, const QByteArray& payload) {
  // Keeps the window painted; user input waits so that no command starts
  // an exchange in the middle of applying a frame. A burst of frames (a
  // register streaming in) lets events run every few milliseconds rather
  // than before each of its thousands of frames.
  if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= EventsEveryMs) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceEvents_.start();
  }
  if (const Handler& handler = handlers_[type])
    handler(payload);
}

void TDeviceLink::ResetReceiver() {
  parser_.Clear();
  pending_.clear();
  receivedSinceSend_.clear();
  ++connection_;
}

bool TDeviceLink::RunExchange(const std::function<void()>& action) {
  if (ExchangeActive())
    return false;
  auto deferred = qScopeGuard([this] { RunDeferred(); });
  Exchange hold(*this);
  action();
  return true;
}

bool TDeviceLink::StillOpen(std::uint64_t connection) const {
  return connection_ == connection && port_.Connected();
}

void TDeviceLink::AfterExchange(std::function<void()> action) {
  if (!ExchangeActive()) {
    action();
    return;
  }
  afterExchange_.push_back(std::move(action));
}

void TDeviceLink::RunDeferred() {
  if (ExchangeActive() || afterExchange_.empty())
    return;
  // Deferred actions guard themselves; none may throw out of here.
  const auto actions = std::exchange(afterExchange_, {});
  for (const auto& action : actions)
    action();
}

void TDeviceLink::TimerTimer() {
  if (ReplyCountdown > 0)
    --ReplyCountdown;
  // Ticking only for a wait: the session has the tick switched off.
  if (!timerWanted_)
    return;
  if (++PollTick < PollEveryTicks)
    return;
  PollTick = 0;
  // Qt does not fire a timer again while its own slot runs, so the poll's
  // wait must run outside this slot for its countdown to advance.
  QMetaObject::invokeMethod(this, &TDeviceLink::PollStatus, Qt::QueuedConnection);
}

void TDeviceLink::PollStatus() {
  if (!Session.LoggedIn || !Session.PollEnabled || !port_.Connected())
    return;
  try {
    RunExchange([this] {
      pollRunning_ = true;
      auto done = qScopeGuard([this] { pollRunning_ = false; });
      SendFrameWait(StatusType, "G", PollWaitTicks);
    });
  } catch (...) {
    host_.HandleException(std::current_exception());
  }
}
