#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStyleFactory>
#include <QTranslator>

#include "QtPrompts.h"
#include "TMain.h"
#include "link/TimeSource.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tq7konfig"));
  // No display name: the desktop would append it to every window's title.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  // The standard dialogs speak Polish like the rest of the program.
  QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
  QTranslator qtTranslations;
  if (qtTranslations.load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTranslations);
  }

  QtPrompts prompts;
  const TimeSource realPace;
  TMain window(prompts, realPace);
  prompts.SetParent(&window);
  window.adjustSize();
  if (const QScreen* screen = window.screen()) {
    window.move(screen->availableGeometry().center() - window.rect().center());
  }
  window.show();
  return QApplication::exec();
}
