#pragma once

#include <QByteArray>

struct TMainUi;

// Shows the login reply's version and the status frames in the window.
class TStatusDisplay {
 public:
  explicit TStatusDisplay(TMainUi& ui) : ui_(ui) {}

  void ShowVersion(const QByteArray& loginReply);
  void ShowStatus(const QByteArray& payload);
  void ShowNoVersion();
  // Neutral look while the status is off.
  void Clear();

 private:
  TMainUi& ui_;
};
