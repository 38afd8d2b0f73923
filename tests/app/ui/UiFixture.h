#pragma once

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QString>

#include "app/ui/TMainUi.h"

// A bare main window wearing the look, as the program's window class does.
class MainUiTest : public ::testing::Test {
 protected:
  void SetUp() override { ui.setupUi(&window); }

  template <typename T = QObject>
  T* Find(const char* name) const {
    return window.findChild<T*>(QLatin1String(name));
  }

  QMainWindow window;
  TMainUi ui;
};
