#include <gtest/gtest.h>

#include <QApplication>

// Widgets need an application object; Fusion is the style the program runs with.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
