/*
 * Tests single parts of the main window on the simulator fixture. These cover status and login
 * frames pushed straight into the link, the password field's input and repair, the title, the
 * configuration panel, the about box, and the port list. Frames go through DispatchFrame instead
 * of the wire, so a test can set exact payloads and read the painted controls right away.
 * PortListTest builds its window on a plain lister with no simulator, to check the port chooser
 * alone.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <vector>

#include "WindowFixture.h"
#include "app/ui/TFormJakieCOM.h"
#include "support/FrameBytes.h"

namespace {

// The focus leaving a control, as when the user tabs or clicks elsewhere.
void LeaveField(QWidget* field, Qt::FocusReason reason = Qt::TabFocusReason) {
  // The event is sent straight to the control, so focus does not really move; the reason decides
  // how the window reacts.
  QFocusEvent leave(QEvent::FocusOut, reason);
  QApplication::sendEvent(field, &leave);
}

// The colours of the panels In1, In2, Out1, Out2.
std::vector<QColor> Panels(const TMainUi& ui) {
  return {Colour(ui.PanelIN1), Colour(ui.PanelIN2), Colour(ui.PanelPK), Colour(ui.PanelOut2)};
}

class WindowTest : public WindowOnSimulator {
 protected:
  // Hands a payload to the link as a type-253 frame, as if it had arrived on the port.
  void ShowStatus(const QByteArray& payload) { window->Link()->DispatchFrame(253, payload); }
};

TEST_F(WindowTest, StatusFramesPaintTheStatusGroups) {
  const auto& ui = window->ui;
  // The transfer icons are disabled first, so the checks below can show that a status frame
  // enables them again.
  ui.Icon_get->setEnabled(false);
  ui.Icon_put->setEnabled(false);

  ShowStatus(Bytes({0x00, 0, 0, 99, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Panels(ui), (std::vector<QColor>{kRed, kRed, kGreen, kGreen}));
  EXPECT_EQ(ui.Uzs->text(), "Brak");
  EXPECT_EQ(Colour(ui.Uzs), kRed);
  EXPECT_EQ(ui.Ubat->text(), "Praca");
  EXPECT_EQ(Colour(ui.Ubat), kGreen);
  EXPECT_EQ(ui.Temp1->text(), "0.00");
  EXPECT_EQ(Colour(ui.Temp1), kSkyBlue);
  EXPECT_EQ(ui.BarRSSI->value(), 0);
  EXPECT_EQ(ui.StatusBarPanel->text(), "Modem GSM wylaczony");
  // Whatever their state before, a status frame enables the transfers.
  EXPECT_TRUE(ui.Icon_get->isEnabled());
  EXPECT_TRUE(ui.Icon_put->isEnabled());

  ShowStatus(Bytes({0xFB, 12, 16, 25, 3, 1, 64, 5, 50, 2}));
  // The second frame turns every panel's colour around, and the values below follow from its
  // bytes.
  EXPECT_EQ(Panels(ui), (std::vector<QColor>{kGreen, kGreen, kRed, kRed}));
  EXPECT_EQ(ui.Uzs->text(), "OK");
  EXPECT_EQ(ui.Ubat->text(), "Naladowana");
  EXPECT_EQ(Colour(ui.Ubat), kRed);
  EXPECT_EQ(ui.LabelZd->text(), "Zd: 12");
  EXPECT_EQ(ui.StatusBarPanel->text(), "Połączony z siecią GSM");
  EXPECT_EQ(ui.BarRSSI->value(), 20);
  EXPECT_EQ(ui.LabelSMS->text(), "3 z");
  EXPECT_EQ(ui.LabelVoice->text(), "1 z");
  EXPECT_EQ(ui.Batile->text(), "64%");
  EXPECT_EQ(ui.Temp1->text(), "5.50");
  EXPECT_EQ(Colour(ui.Temp1), kRed);

  ShowStatus(Bytes({0x20, 0, 17, 21, 0, 0, 0, 0, 0, 1}));
  // This frame empties the network text but leaves the signal bar at its earlier value.
  EXPECT_EQ(ui.StatusBarPanel->text(), "");
  EXPECT_EQ(ui.BarRSSI->value(), 20);
  EXPECT_EQ(ui.Ubat->text(), "Ladowanie");

  // A short frame changes nothing.
  ShowStatus(Bytes({0x00, 0, 3}));
  // A three-byte frame is too short and is ignored, so the earlier text stays.
  EXPECT_EQ(ui.Ubat->text(), "Ladowanie");
}

TEST_F(WindowTest, VersionFromTheLoginReply) {
  const auto& ui = window->ui;
  window->Link()->DispatchFrame(1, Bytes({'N', 47}));
  // This reply leaves the placeholder and its grey colour.
  EXPECT_EQ(ui.TextWersja->text(), "TQ-7 v ...");
  EXPECT_EQ(TextColour(ui.TextWersja), kGrey);
  window->Link()->DispatchFrame(1, Bytes({'N', 57}));
  EXPECT_EQ(ui.TextWersja->text(), "TQ-7 v 1.9");
  EXPECT_EQ(TextColour(ui.TextWersja), kBlack);
  // A reply with 'T' leaves the shown version as it was.
  window->Link()->DispatchFrame(1, Bytes({'T', 47}));
  EXPECT_EQ(ui.TextWersja->text(), "TQ-7 v 1.9");
}

// Every label's and field's text, colour and enabled state.
QStringList Snapshot(QWidget* root) {
  // Each widget gives its name, its text for labels and line edits, its colour and its enabled
  // flag, in the order findChildren returns them.
  QStringList out;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w))
      text = label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
      text = edit->text();
    out << QStringLiteral("%1|%2|%3|%4")
               .arg(w->objectName(), text, Colour(w).name())
               .arg(w->isEnabled());
  }
  return out;
}

TEST_F(WindowTest, FramesOnlyAwaitedChangeNothing) {
  const QStringList before = Snapshot(window.get());
  // None of these frame types changes any label, field, colour or enabled state.
  for (int type : {2, 94, 96, 200})
    window->Link()->DispatchFrame(type, "x");
  EXPECT_EQ(Snapshot(window.get()), before);
}

TEST_F(WindowTest, PasswordFieldTakesDigitsOnlyAndRepairsAShortPassword) {
  QLineEdit* field = window->ui.Edit_haslo;
  field->setFocus();
  field->clear();
  QTest::keyClicks(field, "a1+2 ");
  // Letters, signs and spaces are dropped, so only digits are kept.
  EXPECT_EQ(field->text(), "12");
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(field->text(), "1");
  QTest::keyClicks(field, "2345");
  // The field holds at most four digits, so only the first three of "2345" are added.
  EXPECT_EQ(field->text(), "1234");

  LeaveField(field);
  EXPECT_EQ(field->text(), "1234");
  field->setText("12");
  LeaveField(field);
  // A two-digit password is replaced by the default when the field is left.
  EXPECT_EQ(field->text(), "6913");
}

// Only leaving the field within the window repairs a short password; the
// focus going to another window or into a menu does not.
TEST_F(WindowTest, ShortPasswordIsRepairedOnlyWhenTheFieldIsLeftWithinTheWindow) {
  // Tab, mouse and shortcut moves stay within the window and repair the password; switching
  // windows, popups and the menu bar do not.
  const struct {
    Qt::FocusReason reason;
    const char* after;
  } cases[] = {
      {Qt::TabFocusReason, "6913"},        {Qt::BacktabFocusReason, "6913"},
      {Qt::MouseFocusReason, "6913"},      {Qt::ShortcutFocusReason, "6913"},
      {Qt::ActiveWindowFocusReason, "12"}, {Qt::PopupFocusReason, "12"},
      {Qt::MenuBarFocusReason, "12"},
  };
  for (const auto& c : cases) {
    window->ui.Edit_haslo->setText("12");
    LeaveField(window->ui.Edit_haslo, c.reason);
    EXPECT_EQ(window->ui.Edit_haslo->text(), c.after) << "reason " << c.reason;
  }
}

TEST_F(WindowTest, WindowTitleIsExactlyTheWindowsOwn) {
  EXPECT_EQ(window->windowTitle(), "TQ-8 Konfig v 0.0");
  // A display name would make the desktop add it to every title.
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
}

TEST_F(WindowTest, KonfiguracjaShowsAndHidesTheFiveGroupsTogether) {
  // Lets the first layout settle before the narrow width is read.
  QApplication::processEvents();
  const int narrow = window->width();
  const auto groups = window->ui.ConfigGroups();
  for (QWidget* g : groups)
    EXPECT_FALSE(g->isVisible());

  window->ui.ButtonKonfig->click();
  // Waits for the resize instead of reading the width at once.
  PumpUntil([&] { return window->width() != narrow; });
  for (QWidget* g : groups)
    EXPECT_TRUE(g->isVisible());
  const int wide = window->width();
  EXPECT_GT(wide, narrow + 300);

  window->ui.ButtonKonfig->click();
  PumpUntil([&] { return window->width() != wide; });
  for (QWidget* g : groups)
    EXPECT_FALSE(g->isVisible());
  // Closing the groups brings the window back to its exact first width.
  EXPECT_EQ(window->width(), narrow);
}

TEST_F(WindowTest, AboutWindowOpensInAnyStateAndTouchesNothing) {
  ConnectAndLogIn();
  const auto polls = Received(253);
  QString title;
  // Fires while the trigger below runs the modal box's own loop, reads its title and closes it.
  QTimer::singleShot(200, window.get(), [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    dialog->accept();
  });
  window->ui.Oprogramie1->trigger();
  EXPECT_EQ(title, "Info");
  EXPECT_EQ(window->ui.Edit_logon->text(), "ZALOGOWANY");
  PumpUntil([&] { return Received(253) > polls; });
  // Polls continue after the box closes, so the session was not disturbed.
  EXPECT_GT(Received(253), polls);
}

// Port list with a fake set of ports.
class PortListTest : public testing::Test {
 protected:
  QList<PortDiscovery::PortInfo> ports;
  ScriptedPrompts prompts;
  TimeSource time{10};
  // The lister returns ports as they are at each call, so the window starts with none and a
  // refresh reads later changes.
  TMain window{prompts, time, [this] { return ports; }};
};

TEST_F(PortListTest, NoPortsLeavesConnectDisabled) {
  EXPECT_EQ(window.ui.ComCombo->count(), 0);
  EXPECT_FALSE(window.ui.Button_polacz->isEnabled());
  window.ui.ButtonCom->click();
  // The refresh also opens the form listing ports and drivers, which is empty here.
  EXPECT_TRUE(window.FormJakieCOM()->isVisible());
  EXPECT_TRUE(window.FormJakieCOM()->PortyCom->toPlainText().isEmpty());
  EXPECT_TRUE(window.FormJakieCOM()->DevCom->toPlainText().isEmpty());
  EXPECT_FALSE(window.ui.Button_polacz->isEnabled());
}

TEST_F(PortListTest, ListedPortsInOrderAndTheFirstApplied) {
  ports = {{"/dev/ttyUSB3", "ftdi_sio (FT232R USB UART)"},
           {"/dev/ttyS1", "serial8250"},
           {"/tmp/ports/tq7sim", "tq7sim"}};
  window.ui.ButtonCom->click();
  ASSERT_EQ(window.ui.ComCombo->count(), 3);
  EXPECT_EQ(window.ui.ComCombo->currentIndex(), 0);
  EXPECT_EQ(window.ComPort()->Port(), "/dev/ttyUSB3");
  EXPECT_TRUE(window.ui.Button_polacz->isEnabled());
  // Each port and its driver are shown one per line, in the lister's order.
  EXPECT_EQ(window.FormJakieCOM()->PortyCom->toPlainText(),
            "/dev/ttyUSB3\n/dev/ttyS1\n/tmp/ports/tq7sim");
  EXPECT_EQ(window.FormJakieCOM()->DevCom->toPlainText(),
            "ftdi_sio (FT232R USB UART)\nserial8250\ntq7sim");

  // A pick applies that port; a refresh chooses the first one again.
  window.ui.ComCombo->setCurrentIndex(2);
  emit window.ui.ComCombo->activated(2);
  EXPECT_EQ(window.ComPort()->Port(), "/tmp/ports/tq7sim");
  ports.removeFirst();
  // After the refresh, the new first port is applied over the earlier pick.
  window.FormJakieCOM()->Button1->click();
  EXPECT_EQ(window.ComPort()->Port(), "/dev/ttyS1");
  EXPECT_EQ(window.FormJakieCOM()->PortyCom->toPlainText(), "/dev/ttyS1\n/tmp/ports/tq7sim");

  // Leaving the list with nothing chosen disables "POŁĄCZ".
  LeaveField(window.ui.ComCombo);
  // Leaving the list with a port still chosen keeps "POŁĄCZ" enabled.
  EXPECT_TRUE(window.ui.Button_polacz->isEnabled());
  window.ui.ComCombo->setCurrentIndex(-1);
  LeaveField(window.ui.ComCombo);
  EXPECT_FALSE(window.ui.Button_polacz->isEnabled());
}

}  // namespace
