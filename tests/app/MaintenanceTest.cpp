/*
 * Drives the main window's maintenance commands against the device simulator and checks the frames
 * the simulator received, the prompts shown and the window's state afterwards. Each test logs in,
 * clicks a command button and runs the event loop until the exchange is over. Modal dialogs are
 * driven from inside their own event loop by OnModal, and moments within a running exchange are
 * caught by WhenSeen. Faults set on the simulator, such as delay, dropNext and dropType, make
 * answers late or lost so that waits and retries can be observed. State C is expected after a
 * command that got its answer, and state A after one whose answers never came.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "MaintenanceWindowSupport.h"
#include "app/TMaintenance.h"
#include "app/ui/TFboot.h"
#include "app/ui/TFhaslo_nowe.h"

namespace {

using namespace maintenance_test;

class MaintenanceTest : public WindowOnSimulator {
 protected:
  // Dereferences the first TMaintenance child of the window, so the window must have created one
  // before any test calls this.
  TMaintenance& Maintenance() { return *window->findChild<TMaintenance*>(); }
  std::string Password() {
    // Reads the password the simulated device holds at this moment.
    return sim.WithDevice([](tq7sim::SimDevice& d) { return d.Options().password; });
  }
  // Opens the password dialog and runs act in it; returns once it closed.
  void InPasswordDialog(const std::function<void(TFhaslo_nowe&)>& act) {
    // The helper is armed before the click, because the click enters the dialog's own event loop
    // and returns only once the dialog has closed.
    OnModal<TFhaslo_nowe> dialog(act);
    window->ui.Button_zmiana_hasla->click();
    // Fails if no TFhaslo_nowe was seen on screen before the helper's limit ran out.
    ASSERT_TRUE(dialog.acted);
  }
};

TEST_F(MaintenanceTest, ClockFrameFromOneReadingOfTheClock) {
  int readings = 0;
  // Replacing the clock source with a counter shows that the frame is built from a single reading
  // and not from one reading per field.
  Maintenance().Clock = [&] {
    ++readings;
    return QDateTime(QDate(2009, 1, 2), QTime(3, 4, 5));
  };
  ConnectAndLogIn();
  // The answer comes late enough to see the status off while it is awaited.
  Faults([](auto& f) { f.delay = std::chrono::milliseconds(30); });
  bool statusOffInTheWait = false;
  // Fires while the device holds the first clock frame and its answer is still held back by the 30
  // ms delay, and records whether polling and the status bar were off at that point.
  WhenSeen inWait([&] { return Received(94) == 1; },
                  [&] {
                    statusOffInTheWait = !window->Flags().PollEnabled &&
                                         !window->ui.StatusBar->isVisibleTo(window.get());
                  });
  window->ui.ButtonZegar->click();

  EXPECT_EQ(readings, 1);
  const auto frames = FramesOf(sim, 94);
  ASSERT_EQ(frames.size(), 1u);
  // After the first three bytes come the same six values the device is checked to have kept, 9, 1,
  // 2, 3, 4, 5.
  EXPECT_EQ(frames[0].raw, (tq7sim::Bytes{82, 94, 6, 9, 1, 2, 3, 4, 5, 206}));
  const auto kept = sim.WithDevice([](tq7sim::SimDevice& d) { return d.Maintenance().Clock(); });
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->fields, (tq7sim::SimClockFields{9, 1, 2, 3, 4, 5}));
  EXPECT_EQ(prompts.shown, QStringList({"information: Ustawiono zegar w TQ-7"}));
  EXPECT_TRUE(inWait.acted);
  EXPECT_TRUE(statusOffInTheWait);
  ExpectState(*window, State::C);
}

TEST_F(MaintenanceTest, ClockAnswerIsAwaitedElevenSecondsPerAttempt) {
  ConnectAndLogIn();
  // The first clock frame goes unanswered, so the window must send the same frame again after its
  // wait.
  Faults([](auto& f) { f.dropNext = 1; });
  window->ui.ButtonZegar->click();
  const auto frames = FramesOf(sim, 94);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1].raw, frames[0].raw);
  // 110 ticks, here of 10 ms.
  const long long gap = Ms(frames[0].at, frames[1].at);
  // 110 ticks of 10 ms make 1100 ms; the bounds leave 50 ms below and 500 ms above for scheduling.
  EXPECT_GE(gap, 1050);
  EXPECT_LT(gap, 1600);
  EXPECT_EQ(prompts.shown, QStringList({"information: Ustawiono zegar w TQ-7"}));
  ExpectState(*window, State::C);
}

TEST_F(MaintenanceTest, CounterResetIsOneFrameAndShowsAtTheNextPoll) {
  sim.WithDevice([](tq7sim::SimDevice& d) { d.Maintenance().SetCounters(3, 1); });
  ConnectAndLogIn();
  // The counters, set to 3 and 1, must reach the labels through a status poll before the reset is
  // sent.
  ASSERT_TRUE(PumpUntil([&] { return window->ui.LabelSMS->text() == "3 z"; }));
  EXPECT_EQ(window->ui.LabelVoice->text(), "1 z");

  window->ui.ButtonResetlimit->click();
  ASSERT_TRUE(PumpUntil([&] { return Received(254) > 0; }));
  // Gives 200 ms for any further reset frame to arrive, so that the single frame checked below is
  // the only one.
  time.RunEvents(200);
  const auto frames = FramesOf(sim, 254);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].raw, (tq7sim::Bytes{0x52, 0xFE, 0x01, 0x47, 0x98}));
  EXPECT_TRUE(prompts.shown.isEmpty());
  ExpectState(*window, State::C);
  // The labels show zero only once a later poll has read the cleared counters.
  EXPECT_TRUE(PumpUntil([&] { return window->ui.LabelSMS->text() == "0 z"; }));
  EXPECT_EQ(window->ui.LabelVoice->text(), "0 z");
}

TEST_F(MaintenanceTest, RestartIsOneFrameAndChangesNothingInTheWindow) {
  ConnectAndLogIn();
  window->ui.ButtonRestart->click();
  ASSERT_TRUE(PumpUntil([&] { return Received(255) > 0; }));
  // 50 ms more lets a second restart frame show up if the window sent one.
  time.RunEvents(50);
  const auto frames = FramesOf(sim, 255);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].raw, (tq7sim::Bytes{82, 255, 1, 66, 148}));
  EXPECT_TRUE(prompts.shown.isEmpty());
  ExpectState(*window, State::C);
  // The device itself dropped the session for its bootloader.
  EXPECT_FALSE(sim.WithDevice([](tq7sim::SimDevice& d) { return d.LoggedIn(); }));
}

TEST_F(MaintenanceTest, ConfirmedPasswordChangeIsUsedByTheNextLogin) {
  ConnectAndLogIn();
  // While the dialog is open, polling is off and the status bar is hidden, and the field starts
  // with the device's current password.
  InPasswordDialog([&](TFhaslo_nowe& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Fhaslo_nowe");
    EXPECT_EQ(dialog.Label1->text(), "Nowe haslo :");
    EXPECT_EQ(dialog.Edit_haslo_nowe->text(), "6913");
    EXPECT_EQ(dialog.Button1->text(), "Zapisz");
    EXPECT_EQ(dialog.Button2->text(), "Anuluj");
    EXPECT_FALSE(window->Flags().PollEnabled);
    EXPECT_FALSE(window->ui.StatusBar->isVisibleTo(window.get()));
    dialog.Edit_haslo_nowe->setText("2468");
    dialog.Button1->click();
    EXPECT_FALSE(dialog.isVisible());
  });
  const auto frames = FramesOf(sim, 3);
  ASSERT_EQ(frames.size(), 1u);
  // The new password travels in the frame as its four characters.
  EXPECT_EQ(frames[0].raw, (tq7sim::Bytes{82, 3, 4, '2', '4', '6', '8', 0x2D}));
  EXPECT_EQ(prompts.shown, QStringList({"information: Hasło zmienione"}));
  EXPECT_EQ(window->ui.Edit_haslo->text(), "2468");
  EXPECT_EQ(Password(), "2468");
  ExpectState(*window, State::C);

  // Logging out and in again shows that the window now sends the new password in its login frame.
  window->ui.Button_rozlacz->click();
  prompts.shown.clear();
  ConnectAndLogIn();
  EXPECT_EQ(FramesOf(sim, 1).back().payload, (tq7sim::Bytes{'2', '4', '6', '8'}));
  EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(MaintenanceTest, PasswordOfOtherThanFourDigitsIsNotSent) {
  ConnectAndLogIn();
  // Each text is rejected on Zapisz with the dialog left open, so the dialog is then left by
  // Anuluj; prompts are cleared for every text so each run must show the error exactly once.
  for (const char* text : {"", "1", "123", "12a4"}) {
    SCOPED_TRACE(text);
    prompts.shown.clear();
    InPasswordDialog([&](TFhaslo_nowe& dialog) {
      dialog.Edit_haslo_nowe->setText(text);
      dialog.Button1->click();
      EXPECT_TRUE(dialog.isVisible());
      dialog.Button2->click();
    });
    EXPECT_EQ(prompts.shown, QStringList({"error: Hasło musi mieć 4 cyfry"}));
    // No frame of type 3 reaches the device, and the window's login field keeps the old password.
    EXPECT_EQ(Received(3), 0u);
    EXPECT_EQ(window->ui.Edit_haslo->text(), "6913");
  }
  EXPECT_EQ(Password(), "6913");
  ExpectState(*window, State::C);
}

TEST_F(MaintenanceTest, NewPasswordFieldTakesFourDigitsOnly) {
  ConnectAndLogIn();
  InPasswordDialog([&](TFhaslo_nowe& dialog) {
    dialog.Edit_haslo_nowe->clear();
    // Only digits are taken, and at most four of them: of the typed text, 1, 2, 3 and 4 are kept,
    // the letters, dash and space are dropped, and 5 no longer fits.
    QTest::keyClicks(dialog.Edit_haslo_nowe, "a1-b2 c3d45");
    EXPECT_EQ(dialog.Edit_haslo_nowe->text(), "1234");
    QTest::keyClick(dialog.Edit_haslo_nowe, Qt::Key_Backspace);
    EXPECT_EQ(dialog.Edit_haslo_nowe->text(), "123");
    dialog.Button2->click();
  });
}

TEST_F(MaintenanceTest, LeavingTheDialogSendsNothingAndBringsTheStatusBack) {
  // The two ways out, the Anuluj button and the window's close box, are tried in turn in one
  // session.
  const std::pair<const char*, std::function<void(TFhaslo_nowe&)>> ways[] = {
      {"Anuluj", [](TFhaslo_nowe& d) { d.Button2->click(); }},
      {"closeBox", [](TFhaslo_nowe& d) { d.close(); }},
  };
  ConnectAndLogIn();
  for (const auto& [name, leave] : ways) {
    SCOPED_TRACE(name);
    InPasswordDialog(leave);
    EXPECT_EQ(Received(3), 0u);
    EXPECT_TRUE(prompts.shown.isEmpty());
    ExpectState(*window, State::C);
  }
  // After both dialogs, a new status poll is awaited to show that polling has resumed.
  const auto polls = Received(253);
  EXPECT_TRUE(PumpUntil([&] { return Received(253) > polls; }));
}

TEST_F(MaintenanceTest, UnansweredPasswordChangeKeepsTheOldPasswordAndTheDialog) {
  ConnectAndLogIn();
  // Every password frame is dropped, so each of the window's attempts goes unanswered.
  Faults([](auto& f) { f.dropType = 3; });
  InPasswordDialog([&](TFhaslo_nowe& dialog) {
    dialog.Edit_haslo_nowe->setText("2468");
    dialog.Button1->click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.close();
  });
  // Three frames of type 3 mean the change was sent three times before the window gave up.
  EXPECT_EQ(Received(3), 3u);
  EXPECT_EQ(prompts.shown, QStringList({"beep", "error: Brak odpowiedzi z TQ-7"}));
  EXPECT_EQ(window->ui.Edit_haslo->text(), "6913");
  // Closing the dialog does not bring the status back over a dropped line.
  ExpectState(*window, State::A);
}

// A window clicked open while a status poll waits for its reply opens
// right after the poll, with the live status off as at any other moment,
// and closed, leaves the session as it was.
TEST_F(MaintenanceTest, WindowsClickedWhileAPollWaitsOpenAfterIt) {
  ConnectAndLogIn();
  Faults([](auto& f) { f.delay = std::chrono::milliseconds(30); });
  for (QPushButton* button : {window->ui.Button_zmiana_hasla, window->ui.ButtonFirmware}) {
    SCOPED_TRACE(button->objectName().toStdString());
    bool statusOff = false;
    // QDialog matches both the password window and the firmware window, so whichever opens is
    // closed; the 5 s limit closes it and fails the test if it stays open.
    OnModal<QDialog> opened(
        [&](QDialog& dialog) {
          statusOff =
              !window->Flags().PollEnabled && !window->ui.StatusBar->isVisibleTo(window.get());
          dialog.close();
        },
        5000);
    // The button is clicked at the moment a poll is running, so the window has to hold the dialog
    // back until that poll's reply has come.
    WhenSeen press([&] { return window->Link()->PollRunning(); }, [&] { button->click(); });
    ASSERT_TRUE(WaitUntil([&] { return opened.acted; }));
    EXPECT_TRUE(press.acted);
    EXPECT_TRUE(statusOff);
    // Polling comes back after the dialog has closed, and the session stays logged in.
    EXPECT_TRUE(WaitUntil([&] { return window->Flags().PollEnabled; }));
    ExpectState(*window, State::C);
  }
  EXPECT_TRUE(prompts.shown.isEmpty());
}

}  // namespace
