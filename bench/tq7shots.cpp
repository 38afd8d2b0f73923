// tq7shots: the README's screenshots, made from the real program: the main
// window offscreen, logged in to tq7sim, with its configuration read, and
// again after a history download.
//   tq7shots FOLDER
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

#include "BenchPrompts.h"
#include "SimProcess.h"
#include "app/Application.h"
#include "app/TConfigController.h"
#include "app/TMain.h"
#include "link/TDeviceLink.h"
#include "link/TimeSource.h"

namespace {

// Runs the event loop for ms milliseconds, so timers, serial reads and repaints proceed before the
// next step.
void Run(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

bool Save(QWidget& window, const QString& path) {
  // Sizes the window to its contents and lets layout and painting settle before grabbing. It
  // prints the path, with ": not saved" on failure.
  window.adjustSize();
  Run(200);
  const bool saved = window.grab().save(path);
  std::printf("%s%s\n", qPrintable(path), saved ? "" : ": not saved");
  return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Uses the offscreen platform unless the environment names one, so no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTranslator translations;
  ConfigureApplication(app, translations);
  // Expects exactly one argument after the program name and exits with 2 otherwise.
  if (QApplication::arguments().size() != 2) {
    std::fputs("Usage: tq7shots FOLDER\n", stderr);
    return 2;
  }
  const QDir folder(QApplication::arguments().at(1));
  // Creates the folder and any parents; an existing folder is left as it is.
  QDir().mkpath(folder.path());

  SimProcess sim({QStringLiteral("--events"), QStringLiteral("300")});
  if (sim.Port().isEmpty()) {
    std::fputs("tq7shots: the simulator did not start\n", stderr);
    return 1;
  }
  BenchPrompts prompts;
  const TimeSource realPace;
  const QString port = sim.Port();
  // The port lister offers only the simulator's port, labelled tq7sim.
  TMain window(
      prompts, realPace,
      [port] { return QList<PortDiscovery::PortInfo>{{port, QStringLiteral("tq7sim")}}; },
      QStringList{});
  window.show();
  window.ui.Button_polacz->click();
  // Login is judged by the status field reading ZALOGOWANY once the connect button's click has
  // returned.
  if (window.ui.Edit_logon->text() != QStringLiteral("ZALOGOWANY")) {
    std::fputs("tq7shots: no login\n", stderr);
    return 1;
  }

  window.ui.ButtonKonfig->click();
  Run(300);
  // The configuration read runs inside the link's exchange, after a pause so it falls between
  // polls.
  window.Link()->RunExchange([&] { window.Config()->ReadConfiguration(); });
  Run(1500);  // a few status polls fill the live values
  bool saved = Save(window, folder.filePath(QStringLiteral("konfigurator.png")));

  window.ui.ButtonKonfig->click();
  window.ui.ButtonPobierz->click();
  QDeadlineTimer deadline(30'000);
  // Waits up to 30 seconds for the pane's last line to read " Koniec historii"; on timeout the
  // screenshot is still taken.
  while (window.ui.trm->document()->lastBlock().text() != QStringLiteral(" Koniec historii") &&
         !deadline.hasExpired()) {
    Run(50);
  }
  Run(1000);
  // saved comes last in the && so the second screenshot is taken even when the first failed.
  saved = Save(window, folder.filePath(QStringLiteral("historia.png"))) && saved;
  window.close();
  // Exits with 1 if either image was not saved or any prompt was shown, as BenchPrompts records
  // each one.
  return saved && prompts.shown.isEmpty() ? 0 : 1;
}
