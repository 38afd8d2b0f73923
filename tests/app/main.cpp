#include <gtest/gtest.h>

#include <QApplication>
#include <QTranslator>

#include "app/Application.h"

// The window tests run with the program's own application settings.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTranslator translations;
  ConfigureApplication(app, translations);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
