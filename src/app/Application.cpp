#include "Application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

void ConfigureApplication(QApplication& app, QTranslator& translations) {
  QApplication::setApplicationName(QStringLiteral("tq7konfig"));
  // No display name: the desktop would append it to every window's title.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  // The standard dialogs speak Polish like the rest of the program.
  QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
  if (translations.load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    app.installTranslator(&translations);
  }
}
