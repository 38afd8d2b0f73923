#include <QApplication>
#include <QScreen>
#include <QTranslator>

#include "Application.h"
#include "QtPrompts.h"
#include "TMain.h"
#include "link/TimeSource.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QTranslator translations;
  ConfigureApplication(app, translations);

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
