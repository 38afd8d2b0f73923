#pragma once

#include <termios.h>

#include <QByteArray>
#include <QString>

#include <chrono>

// A pseudo-terminal for port tests. The master side is raw and stands for the
// far end of the line; the test also keeps one slave descriptor open (never
// read) so that the terminal outlives the port's own close and its settings
// can be inspected.
class PtyPair {
 public:
  PtyPair();
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  QString SlavePath() const { return slavePath_; }
  int Master() const { return master_; }
  int Slave() const { return slave_; }

  void WriteMaster(const QByteArray& bytes) const;
  // Reads from the master until count bytes have come or the limit passes.
  QByteArray ReadMaster(int count, std::chrono::milliseconds limit) const;
  // Hangs the line up for whoever has the slave open.
  void CloseMaster();
  termios SlaveSettings() const;
  bool SlaveExclusive() const;

 private:
  int master_ = -1;
  int slave_ = -1;
  QString slavePath_;
};
