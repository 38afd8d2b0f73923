#include "TComPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>

#include "LineSettings.h"
#include "ModemLines.h"
#include "RxHandover.h"
#include "TComThread.h"
#include "UniqueFd.h"

namespace {

using Clock = std::chrono::steady_clock;

// A write of n bytes may take at most this long in all.
constexpr std::chrono::milliseconds kWritePerByte{100};
constexpr std::chrono::milliseconds kWriteConstant{1000};

// A terminal never hands over more than a few kilobytes per read; this keeps
// a large requested count from allocating a large buffer.
constexpr int kMaxReadChunk = 65536;

}  // namespace

struct TComPort::Impl {
  // The monitoring thread wakes the owner's event loop through an eventfd:
  // a plain write, no toolkit object touched from a second thread.
  explicit Impl(TComPort* owner)
      : q(owner),
        handover([this] { Wake(); }),
        wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
        wakeNotifier(wakeFd.Get(), QSocketNotifier::Read) {
    QObject::connect(&wakeNotifier, &QSocketNotifier::activated, q, [this] {
      // One read takes the whole count: wakes posted meanwhile are one.
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t got = ::read(wakeFd.Get(), &count, sizeof count);
      Service();
    });
  }

  void Wake() const {
    const std::uint64_t one = 1;
    // Cannot fail short of a full counter, which a pending wake-up covers.
    [[maybe_unused]] const ssize_t written = ::write(wakeFd.Get(), &one, sizeof one);
  }

  LineSettings Settings() const {
    return {static_cast<int>(baudRate), static_cast<int>(dataBits), static_cast<int>(stopBits),
            static_cast<int>(parity)};
  }

  void ApplyLineSettings(int device) const {
    termios t{};
    if (::tcgetattr(device, &t) != 0) {
      throw EComPort(ComError::SetState, errno);
    }
    if (const int error = MakeRawLine(Settings(), t); error != 0) {
      throw EComPort(ComError::SetState, error);
    }
    if (::tcsetattr(device, TCSANOW, &t) != 0) {
      throw EComPort(ComError::SetState, errno);
    }
  }

  void ReapplyLineSettings() const {
    if (fd.Valid()) {
      ApplyLineSettings(fd.Get());
    }
  }

  // Runs on the owner's thread once a wake-up, for whatever the monitoring
  // thread posted since the last.
  void Service() {
    RunPendingDelivery();
    if (std::optional<std::string> reason = handover.TakeLineLost()) {
      try {
        emit q->OnLineLost(QString::fromStdString(*reason));
      } catch (...) {
        // Nothing may escape into the event loop.
      }
    }
  }

  // Returns false when no delivery was waiting.
  bool RunPendingDelivery() {
    const std::optional<std::uint64_t> delivery = handover.TakePending();
    if (!delivery) {
      return false;
    }
    bool ok = true;
    try {
      // Recount: the handler of an earlier delivery may have read some bytes.
      int count = 0;
      if (::ioctl(fd.Get(), FIONREAD, &count) != 0) {
        throw EComPort(ComError::ClearError, errno);
      }
      if (count >= 1) {
        emit q->OnRxChar(count);
      }
    } catch (...) {
      // Ends the monitoring without a message; a reopen starts it again.
      ok = false;
    }
    // The handler may have closed or reopened the port: from here on only the
    // hand-over is touched.
    handover.Acknowledge(*delivery, ok);
    return true;
  }

  // Stops the monitoring thread. Deliveries it has already handed over still
  // run here, so a thread waiting for its acknowledgement cannot block us.
  void StopThread() {
    while (thread) {
      thread->RequestStop();
      if (handover.WaitPendingOrEnded()) {
        RunPendingDelivery();  // may close or even reopen the port
        continue;
      }
      thread->Join();
      thread.reset();
    }
    handover.DropLineLost();
  }

  void StartThread() {
    handover.Begin();
    try {
      thread = std::make_unique<TComThread>(fd.Get(), handover);
      thread->Start();
    } catch (const std::system_error& e) {
      thread.reset();
      handover.MarkEnded();
      throw EComPort(ComError::Open, e.code().value());
    }
  }

  // Gives the device back: unread and unsent bytes are discarded.
  void ReleaseDevice() {
    if (!fd.Valid()) {
      return;
    }
    // After a hang-up these fail; the descriptor is released all the same.
    ::tcflush(fd.Get(), TCIOFLUSH);
    ::ioctl(fd.Get(), TIOCNXCL);
    ::flock(fd.Get(), LOCK_UN);
    fd.Reset();
  }

  TComPort* q;
  RxHandover handover;
  UniqueFd wakeFd;
  QSocketNotifier wakeNotifier;
  std::unique_ptr<TComThread> thread;
  UniqueFd fd;
  QString port;
  TBaudRate baudRate = br115200;
  TDataBits dataBits = dbEight;
  TStopBits stopBits = sbOneStopBit;
  TParityBits parity = prNone;
};

TComPort::TComPort(QObject* parent) : QObject(parent), d(std::make_unique<Impl>(this)) {}

TComPort::~TComPort() {
  // Owners are often half torn down by now: a delivery still queued runs,
  // but reaches no handler.
  blockSignals(true);
  try {
    ClosePort();
  } catch (...) {
  }
}

QString TComPort::Port() const {
  return d->port;
}

void TComPort::SetPort(const QString& port) {
  if (port == d->port) {
    return;
  }
  d->port = port;
  if (Connected()) {
    ClosePort();
    OpenPort();
  }
}

TComPort::TBaudRate TComPort::BaudRate() const {
  return d->baudRate;
}

void TComPort::SetBaudRate(TBaudRate rate) {
  if (rate != d->baudRate) {
    d->baudRate = rate;
    d->ReapplyLineSettings();
  }
}

TComPort::TDataBits TComPort::DataBits() const {
  return d->dataBits;
}

void TComPort::SetDataBits(TDataBits bits) {
  if (bits != d->dataBits) {
    d->dataBits = bits;
    d->ReapplyLineSettings();
  }
}

TComPort::TStopBits TComPort::StopBits() const {
  return d->stopBits;
}

void TComPort::SetStopBits(TStopBits bits) {
  if (bits != d->stopBits) {
    d->stopBits = bits;
    d->ReapplyLineSettings();
  }
}

TComPort::TParityBits TComPort::Parity() const {
  return d->parity;
}

void TComPort::SetParity(TParityBits parity) {
  if (parity != d->parity) {
    d->parity = parity;
    d->ReapplyLineSettings();
  }
}

bool TComPort::Connected() const {
  return d->fd.Valid();
}

void TComPort::OpenPort() {
  if (Connected()) {
    return;
  }
  const QByteArray path = QFile::encodeName(d->port);
  UniqueFd device(::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!device.Valid()) {
    throw EComPort(ComError::Open, errno);
  }
  // TIOCEXCL keeps other openers out, but not root; the lock stops every
  // other port object. The lock goes first so that a refused open never
  // clears the exclusive mark of the port that holds the device.
  if (::flock(device.Get(), LOCK_EX | LOCK_NB) != 0 || ::ioctl(device.Get(), TIOCEXCL) != 0) {
    throw EComPort(ComError::Open, errno);
  }
  d->fd = std::move(device);
  try {
    d->ApplyLineSettings(d->fd.Get());
    // The driver raises DTR and RTS on open; they stay low until asked for.
    if (const int error = SetModemLines(d->fd.Get(), TIOCM_DTR | TIOCM_RTS, false); error != 0) {
      throw EComPort(ComError::Escape, error);
    }
    d->StartThread();
  } catch (...) {
    d->ReleaseDevice();
    throw;
  }
}

void TComPort::ClosePort() {
  if (!Connected()) {
    return;
  }
  d->StopThread();
  d->ReleaseDevice();
}

int TComPort::WriteBytes(const QByteArray& bytes) {
  if (bytes.isEmpty()) {
    return 0;
  }
  if (!Connected()) {
    throw EComPort(ComError::NotOpen);
  }
  const auto deadline = Clock::now() + kWritePerByte * bytes.size() + kWriteConstant;
  const char* data = bytes.constData();
  const qsizetype total = bytes.size();
  qsizetype written = 0;
  while (written < total) {
    const ssize_t n = ::write(d->fd.Get(), data + written, static_cast<size_t>(total - written));
    if (n > 0) {
      written += n;
      continue;
    }
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      throw EComPort(ComError::Write, errno);
    }
    // The driver's queue is full: wait until it takes more.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      throw EComPort(ComError::Write, ETIMEDOUT);
    }
    pollfd p{d->fd.Get(), POLLOUT, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 60000)));
    if (ready < 0 && errno != EINTR) {
      throw EComPort(ComError::Write, errno);
    }
    const bool gone = (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    if (ready > 0 && (p.revents & POLLOUT) == 0 && gone) {
      throw EComPort(ComError::Write, (p.revents & POLLNVAL) != 0 ? EBADF : EIO);
    }
  }
  return static_cast<int>(written);
}

QByteArray TComPort::ReadBytes(int count) {
  if (count <= 0) {
    return {};
  }
  if (!Connected()) {
    throw EComPort(ComError::NotOpen);
  }
  QByteArray buffer(std::min(count, kMaxReadChunk), Qt::Uninitialized);
  ssize_t n;
  do {
    n = ::read(d->fd.Get(), buffer.data(), static_cast<size_t>(buffer.size()));
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      return {};
    }
    throw EComPort(ComError::Read, errno);
  }
  buffer.truncate(static_cast<qsizetype>(n));
  return buffer;
}

int TComPort::QueuedInputCount() const {
  int count = 0;
  if (::ioctl(d->fd.Get(), FIONREAD, &count) != 0) {
    throw EComPort(ComError::ClearError, errno);
  }
  return count;
}

void TComPort::SetDtrLine(bool on) {
  if (const int error = SetModemLines(d->fd.Get(), TIOCM_DTR, on); error != 0) {
    throw EComPort(ComError::Escape, error);
  }
}

void TComPort::SetRtsLine(bool on) {
  if (const int error = SetModemLines(d->fd.Get(), TIOCM_RTS, on); error != 0) {
    throw EComPort(ComError::Escape, error);
  }
}
