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

 private:
  QTemporaryDir runtime_;
  QProcess process_;
  QString port_;
};
