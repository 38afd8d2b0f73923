/*
 * Starts the simulator as a child process with XDG_RUNTIME_DIR set to a temporary folder, and
 * takes its first output line as the port. It stops the simulator on destruction and counts line
 * bytes from its RX:/TX: lines.
 */
#include "SimProcess.h"

#include <QProcessEnvironment>

SimProcess::SimProcess(const QStringList& options) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
  process_.setProcessEnvironment(environment);
  process_.start(QStringLiteral(TQ7SIM_PATH), options);
  // The first line is the published link.
  if (process_.waitForStarted(5000) && process_.waitForReadyRead(5000))
    port_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
}

SimProcess::~SimProcess() {
  process_.terminate();
  if (!process_.waitForFinished(5000))
    process_.kill();
}

qint64 SimProcess::TakeLineBytes() {
  process_.waitForReadyRead(100);
  qint64 bytes = 0;
  while (process_.canReadLine()) {
    const QByteArray line = process_.readLine().trimmed();
    // Each token counts once, as the spaces between tokens plus one: "TX: 01 02 03" gives 3, and a
    // bare "TX:" gives 0.
    if (line.startsWith("RX:") || line.startsWith("TX:"))
      bytes += line.mid(3).simplified().count(' ') + (line.size() > 3 ? 1 : 0);
  }
  return bytes;
}
