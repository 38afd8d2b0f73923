// The small windows around the main window, and the spin button.
#include <gtest/gtest.h>

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

#include "app/ui/Colours.h"
#include "app/ui/TFInfo.h"
#include "app/ui/TFormCom.h"
#include "app/ui/TFormJakieCOM.h"
#include "app/ui/TFormProgres.h"
#include "app/ui/TSpinButton.h"

namespace {

constexpr int kWaitMs = 5000;

TEST(SmallWindows, InfoShowsTitleAndContactAndClosesWithOK) {
  TFInfo info;
  EXPECT_EQ(info.windowTitle(), QStringLiteral("Info"));
  EXPECT_EQ(info.minimumSize(), info.maximumSize());
  EXPECT_GE(info.width(), 190);
  EXPECT_GE(info.height(), 189);
  const Qt::WindowFlags flags = info.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);

  EXPECT_EQ(info.Title->text(), QStringLiteral("Konfigurator TQ-7 v1.0"));
  EXPECT_TRUE(info.Title->font().bold());
  // Company, street, town, telephone, e-mail, web address.
  int contactLines = 0;
  for (const QLabel* l : info.findChildren<QLabel*>()) {
    if (l != info.Title && !l->text().isEmpty())
      ++contactLines;
  }
  EXPECT_GE(contactLines, 6);

  info.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));
  EXPECT_EQ(info.ButtonOK->text(), QStringLiteral("OK"));
  // Full width: as wide as the title line.
  EXPECT_EQ(info.ButtonOK->width(), info.Title->width());
  for (const QLabel* l : info.findChildren<QLabel*>()) {
    EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
  }
  QTest::mouseClick(info.ButtonOK, Qt::LeftButton);
  EXPECT_FALSE(info.isVisible());
  EXPECT_EQ(info.result(), QDialog::Accepted);
}

TEST(SmallWindows, ProgressWindowHasHiddenPanelWithNavyGauge) {
  TFormProgres progres;
  EXPECT_TRUE(progres.windowTitle().isEmpty());
  EXPECT_TRUE(progres.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(progres.Panel_bar->isHidden());
  EXPECT_EQ(progres.Panel_bar->objectName(), QStringLiteral("Panel_bar"));
  EXPECT_EQ(progres.Label_Bar->text(), QStringLiteral("Pobieram konfiguracje"));
  EXPECT_EQ(progres.Bar->minimum(), 0);
  EXPECT_EQ(progres.Bar->maximum(), 100);
  EXPECT_EQ(progres.Bar->palette().color(QPalette::Highlight), kNavy);

  // Showing the panel later must not clip it.
  progres.show();
  progres.Panel_bar->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&progres));
  QTest::qWait(0);
  EXPECT_TRUE(progres.rect().contains(progres.Panel_bar->geometry()));
  EXPECT_GE(progres.Label_Bar->width(), progres.Label_Bar->sizeHint().width());
}

TEST(SmallWindows, PortNoticeTakesNoFocus) {
  TFormCom com;
  EXPECT_EQ(com.Label1->text(), QStringLiteral("Trwa otwieranie portu COM"));
  EXPECT_TRUE(com.windowTitle().isEmpty());
  const Qt::WindowFlags flags = com.windowFlags();
  EXPECT_TRUE(flags & Qt::FramelessWindowHint);
  EXPECT_TRUE(flags & Qt::WindowDoesNotAcceptFocus);
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_TRUE(com.testAttribute(Qt::WA_ShowWithoutActivating));
  com.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&com));
  EXPECT_GE(com.Label1->width(), com.Label1->sizeHint().width());
}

TEST(SmallWindows, PortListShowsTwoBoxesSideBySide) {
  TFormJakieCOM ports;
  EXPECT_EQ(ports.windowTitle(), QStringLiteral("Porty COM"));
  EXPECT_EQ(ports.Label1->text(), QStringLiteral("Dostępne porty COM w systemie"));
  EXPECT_EQ(ports.PortyCom->toPlainText(), QStringLiteral("PortyCom"));
  EXPECT_EQ(ports.DevCom->toPlainText(), QStringLiteral("DevCom"));
  EXPECT_TRUE(ports.PortyCom->isReadOnly());
  EXPECT_TRUE(ports.DevCom->isReadOnly());
  EXPECT_EQ(ports.Button1->text(), QStringLiteral("Odświerz"));
  EXPECT_FALSE(ports.isModal());

  ports.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ports));
  EXPECT_GE(ports.width(), 281);
  EXPECT_GE(ports.height(), 202);
  const QRect port = ports.PortyCom->geometry();
  const QRect dev = ports.DevCom->geometry();
  EXPECT_EQ(port.top(), dev.top());
  EXPECT_LE(port.right(), dev.left());
  EXPECT_LT(dev.width(), ports.width());
  // A simulator's link path fits its line without scrolling.
  EXPECT_GT(port.width(),
            ports.PortyCom->fontMetrics().horizontalAdvance("/run/user/1000/tq7/ports/tq7sim"));
  EXPECT_EQ(ports.Button1->geometry().left(), port.left());
  EXPECT_EQ(ports.Button1->geometry().right(), dev.right());
  EXPECT_GT(ports.Button1->geometry().top(), port.bottom());
}

TEST(SmallWindows, EachIsCentredOnItsParent) {
  QWidget parent;
  parent.setGeometry(100, 80, 900, 640);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  const struct {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
  } cases[] = {
      {"TFInfo", [](QWidget* p) { return new TFInfo(p); }},
      {"TFormProgres", [](QWidget* p) { return new TFormProgres(p); }},
      {"TFormCom", [](QWidget* p) { return new TFormCom(p); }},
      {"TFormJakieCOM", [](QWidget* p) { return new TFormJakieCOM(p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QWidget> w(c.make(&parent));
    EXPECT_TRUE(w->isWindow());
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const QPoint offset = w->frameGeometry().center() - parent.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
  }
}

TEST(SpinButton, EachArrowReportsItsOwnPress) {
  TSpinButton spin;
  spin.setFixedHeight(24);
  spin.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
  QSignalSpy up(&spin, &TSpinButton::UpClick);
  QSignalSpy down(&spin, &TSpinButton::DownClick);
  // The upper button is the up arrow.
  EXPECT_LT(spin.UpButton()->geometry().top(), spin.DownButton()->geometry().top());
  QTest::mouseClick(spin.UpButton(), Qt::LeftButton);
  EXPECT_EQ(up.count(), 1);
  EXPECT_EQ(down.count(), 0);
  QTest::mouseClick(spin.DownButton(), Qt::LeftButton);
  QTest::mouseClick(spin.DownButton(), Qt::LeftButton);
  EXPECT_EQ(up.count(), 1);
  EXPECT_EQ(down.count(), 2);
  // Pressing an arrow leaves the focus where the user was typing.
  EXPECT_EQ(spin.UpButton()->focusPolicy(), Qt::NoFocus);
}

}  // namespace
