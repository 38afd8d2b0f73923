/*
 * Entry point of the configurator. It parses the command line first and answers help, version or a
 * usage error on the console before any display is opened. Only on a normal run does it create the
 * Qt application with its translations, the prompts, the real time source and the main window. It
 * then selects a port named on the command line, centres the window on its screen and runs the
 * event loop.
 */
#include <QApplication>
#include <QScreen>
#include <QTranslator>

#include <cstdio>

#include "Application.h"
#include "CommandLine.h"
#include "QtPrompts.h"
#include "TMain.h"
#include "link/TimeSource.h"

int main(int argc, char* argv[]) {
  // Help, version and mistakes are answered before a display is needed.
  QStringList args;
  for (int i = 1; i < argc; ++i)
    args.append(QString::fromLocal8Bit(argv[i]));
  const KonfigCommandLine options = ParseKonfigCommandLine(args);
  switch (options.action) {
    case KonfigCommandLine::Action::Help:
    case KonfigCommandLine::Action::Version:
      std::fputs(options.message.toUtf8().constData(), stdout);
      return 0;
    case KonfigCommandLine::Action::Error:
      std::fputs(options.message.toUtf8().constData(), stderr);
      // A wrong command line ends with kExitUsage and its message on stderr, not with 0.
      return kExitUsage;
    case KonfigCommandLine::Action::Run:
      break;
  }

  QApplication app(argc, argv);
  QTranslator translations;
  ConfigureApplication(app, translations);

  QtPrompts prompts;
  const TimeSource realPace;
  TMain window(prompts, realPace,
               TPortChooser::WithPort(PortDiscovery::ListAllPorts, options.port));
  // The prompts are handed to the window at construction, so the window can only become their
  // parent afterwards.
  prompts.SetParent(&window);
  // With no port option the chooser's own selection is left as it is.
  if (!options.port.isEmpty())
    window.Ports()->Choose(options.port);
  // Sizing to the contents first makes rect() below the real size, so the centring uses it and not
  // a default size.
  window.adjustSize();
  if (const QScreen* screen = window.screen()) {
    window.move(screen->availableGeometry().center() - window.rect().center());
  }
  window.show();
  return QApplication::exec();
}
