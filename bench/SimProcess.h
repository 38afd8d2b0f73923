#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// tq7sim as its own process, publishing its port in a private folder.
class SimProcess {
 public:
  explicit SimProcess(const QStringList& options);
  ~SimProcess();

  // The link the configurator opens; empty when the simulator did not start.
  QString Port() const { return port_; }

  // Bytes on the line both ways since the last call, as a simulator started
  // with --verbose reports each frame received and each write sent.
  qint64 TakeLineBytes();


 private:
  QTemporaryDir runtime_;
  QProcess process_;
  QString port_;
};
