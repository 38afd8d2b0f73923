#pragma once

#include <QString>
#include <QStringList>

// What tq7konfig was asked to do on its command line.
struct KonfigCommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  QString port;     // --port PATH: the port chosen at start-up
  QString message;  // what to print for Help, Version and Error
};

// args without the program's own name; the toolkit's own options (such as
// "-platform offscreen") are let through for the application object.
KonfigCommandLine ParseKonfigCommandLine(const QStringList& args);

inline constexpr int kExitUsage = 2;
