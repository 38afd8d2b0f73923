#pragma once

#include <QByteArray>
#include <QString>

// A raw pseudo-terminal pair for tests: the port under test opens SlavePath(),
// the test plays the device on the master side.
class PtyPair {
 public:
  PtyPair();
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  QString SlavePath() const { return slavePath_; }
  void Write(const QByteArray& bytes);
  // Reads what has arrived at the master within the time given.
  QByteArray Read(int waitMs = 0);
  void CloseMaster();

 private:
  int master_ = -1;
  int slaveKeeper_ = -1;  // keeps the pty from hanging up between opens
  QString slavePath_;
};
