#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

#include "EComPort.h"

class TComThread;

// One serial device opened raw at a fixed line setting (default 115200 8N1,
// no flow control). Receive notifications are counted by a monitoring thread
// and handed to the owner's thread one at a time as OnRxChar(Count).
class TComPort : public QObject {
  Q_OBJECT

 public:
  enum TBaudRate {
    brCustom,
    br110,
    br300,
    br600,
    br1200,
    br2400,
    br4800,
    br9600,
    br14400,
    br19200,
    br38400,
    br56000,
    br57600,
    br115200,
    br128000,
    br256000
  };
  enum TDataBits { dbFive, dbSix, dbSeven, dbEight };
  enum TStopBits { sbOneStopBit, sbOne5StopBits, sbTwoStopBits };
  enum TParityBits { prNone, prOdd, prEven, prMark, prSpace };

  explicit TComPort(QObject* parent = nullptr);
  ~TComPort() override;

  QString Port() const;
  void SetPort(const QString& port);  // reopens on the new device while open
  TBaudRate BaudRate() const;
  void SetBaudRate(TBaudRate rate);
  TDataBits DataBits() const;
  void SetDataBits(TDataBits bits);
  TStopBits StopBits() const;
  void SetStopBits(TStopBits bits);
  TParityBits Parity() const;
  void SetParity(TParityBits parity);

  bool Connected() const;

  void OpenPort();
  void ClosePort();
  int WriteBytes(const QByteArray& bytes);
  QByteArray ReadBytes(int count);
  int QueuedInputCount() const;
  void SetDtrLine(bool on);
  void SetRtsLine(bool on);

 signals:
  // Count >= 1 bytes are waiting; emitted on the owner's thread.
  void OnRxChar(int Count);
  // The device hung up or failed (adapter unplugged, peer gone). Emitted once
  // on the owner's thread; the port stays marked open until ClosePort.
  void OnLineLost(const QString& reason);

 private:
  // Implementation details are private to TComPort.cpp.
  friend class TComThread;
  struct Impl;
  std::unique_ptr<Impl> d;
};
