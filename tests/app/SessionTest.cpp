/*
 * Tests the main window through whole sessions with a simulated device on a pty, at ten times real
 * pace. The tests cover connecting, refused and unanswered logins, logging out, losing or failing
 * to open the port, the service trace, clicks during waits and pauses, and changing ports while
 * connected. Each test drives buttons and injects faults into the simulator. It then checks the
 * device's received frames by type, the recorded prompts and the window state. States follow
 * ExpectState: in A the port is closed, in B it is open but logged out, and in C the user is
 * logged in with polling on.
 */
#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "WindowChecks.h"
#include "WindowFixture.h"
#include "app/TControlStates.h"
#include "app/ui/TFormCom.h"
#include "app/ui/TFormJakieCOM.h"
#include "link/EConvertError.h"

namespace {

using enum State;

// The common checks, and the indicators' colours beside them.
void ExpectStateAndColours(TMain& w, State state) {
  ExpectState(w, state);
  const auto& ui = w.ui;
  // The status indicator is red only in A, and the logon indicator is green only in C.
  EXPECT_EQ(Colour(ui.Edit_status), state == A ? kRed : kGreen);
  EXPECT_EQ(Colour(ui.Edit_logon), state == C ? kGreen : kRed);
  if (state == A) {
    // Only A fixes the version label's colour; in B and C it depends on the login reply.
    EXPECT_EQ(TextColour(ui.TextWersja), kGrey);
  }
}

using SessionTest = WindowOnSimulator;

TEST_F(SessionTest, StartsDisconnectedWithTheFirstPortChosen) {
  ExpectStateAndColours(*window, A);
  EXPECT_EQ(window->ui.ComCombo->currentText(), QString::fromStdString(sim.SlavePath()));
  EXPECT_EQ(window->ComPort()->Port(), QString::fromStdString(sim.SlavePath()));
  EXPECT_EQ(window->ComPort()->BaudRate(), TComPort::br115200);
  EXPECT_EQ(window->ui.TextWersja->text(), "TQ-7 v ...");
  EXPECT_EQ(TextColour(window->ui.TextWersja), kGrey);
  EXPECT_TRUE(window->ui.trm->toPlainText().isEmpty());
  // The link's timer runs even before any connection, as ExpectState also requires.
  EXPECT_TRUE(window->Link()->Timer()->isActive());
}

TEST_F(SessionTest, AcceptedPasswordLogsInAndTheStatusComesAlive) {
  // The version set here reaches the window through the login reply and shows as the label checked
  // below.
  sim.WithDevice([](tq7sim::SimDevice& d) { d.SetVersion(62); });
  ConnectAndLogIn();
  ExpectStateAndColours(*window, C);
  EXPECT_TRUE(prompts.shown.isEmpty());
  EXPECT_EQ(window->ui.TextWersja->text(), "TQ-7 v 2.4");
  EXPECT_EQ(TextColour(window->ui.TextWersja), kBlack);
  EXPECT_FALSE(window->FormCom()->isVisible());

  // Two polls a second at real pace; here each poll comes every 50 ms.
  PumpUntil([&] { return Received(253) >= 3; });
  // PumpUntil's result is not checked, so this check reports a wait that ran out.
  EXPECT_GE(Received(253), 3u);
  const auto& ui = window->ui;
  EXPECT_TRUE(ui.LabelZd->text().startsWith("Zd: "));
  EXPECT_TRUE(ui.Batile->text().endsWith("%"));
  EXPECT_TRUE(ui.LabelSMS->text().endsWith(" z"));
  EXPECT_FALSE(ui.Temp1->text().isEmpty());
  // A colour other than grey shows that a temperature value has arrived.
  EXPECT_NE(Colour(ui.Temp1), kGrey);
  EXPECT_TRUE(Colour(ui.PanelIN1) == kGreen || Colour(ui.PanelIN1) == kRed);
  EXPECT_TRUE(ui.Uzs->text() == "OK" || ui.Uzs->text() == "Brak");
  EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(SessionTest, LoginExchangeOnTheWire) {
  ConnectAndLogIn();
  const auto log = sim.WithDevice([](tq7sim::SimDevice& d) { return d.ReceivedLog(); });
  ASSERT_GE(log.size(), 2u);
  // The first frame sent is type 0 with fifty '0' bytes, and then type 1 carries the password
  // field's digits.
  EXPECT_EQ(log[0].type, 0);
  EXPECT_EQ(log[0].payload, tq7sim::Bytes(50, '0'));
  EXPECT_EQ(log[1].type, 1);
  EXPECT_EQ(log[1].payload, (tq7sim::Bytes{'6', '9', '1', '3'}));
}

TEST_F(SessionTest, RefusedPasswordKeepsThePortOpenAndShowsTheVersion) {
  window->ui.Edit_haslo->setText("1234");
  Connect();
  // A refused password gives a beep and then the error, in that order.
  EXPECT_EQ(prompts.shown, QStringList({"beep", "error: Błędne hasło"}));
  // The port stays open, so the window ends in B rather than A.
  ExpectStateAndColours(*window, B);
  EXPECT_EQ(window->ui.TextWersja->text(), "TQ-7 v 2.0");

  // Corrected, the next press logs in on the port that is still open.
  prompts.shown.clear();
  window->ui.Edit_haslo->setText("6913");
  Connect();
  ExpectStateAndColours(*window, C);
  // The second press sends both the type 0 and the type 1 frame again on the same port, giving two
  // of each.
  EXPECT_EQ(Received(0), 2u);
  EXPECT_EQ(Received(1), 2u);
}

TEST_F(SessionTest, LoginAnsweredOnlyOnTheSecondSendStillLogsIn) {
  // The first login send goes unanswered, so a second type-1 frame is needed.
  Faults([](auto& f) { f.dropNext = 1; });
  ConnectAndLogIn();
  EXPECT_EQ(Received(1), 2u);
  EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(SessionTest, SilentDeviceEndsDisconnected) {
  Faults([](auto& f) { f.silent = true; });
  Connect();
  EXPECT_EQ(prompts.shown, QStringList({"beep", "error: Brak odpowiedzi z TQ-7"}));
  // Three type-1 sends go out before the window gives up.
  EXPECT_EQ(Received(1), 3u);
  ExpectStateAndColours(*window, A);
}

TEST_F(SessionTest, DisconnectLogsOutOnTheWire) {
  ConnectAndLogIn();
  window->ui.Button_rozlacz->click();
  EXPECT_EQ(prompts.shown, QStringList({"beep", "information: Wylogowano ze TQ-7"}));
  ExpectStateAndColours(*window, A);
  const auto last = sim.WithDevice([](tq7sim::SimDevice& d) {
    // Walks the log from the end to find the last type-2 frame; when none was sent, the empty
    // bytes fail the comparison.
    for (auto it = d.ReceivedLog().rbegin(); it != d.ReceivedLog().rend(); ++it) {
      if (it->type == 2)
        return it->raw;
    }
    return tq7sim::Bytes{};
  });
  // Compares the whole logout frame as received, not only its type.
  EXPECT_EQ(last, (tq7sim::Bytes{82, 2, 1, 87, 172}));
  EXPECT_EQ(window->ui.TextWersja->text(), "TQ-7 v ...");
  // Logging out also resets the signal bar and the version label.
  EXPECT_EQ(window->ui.BarRSSI->value(), 0);
}

TEST_F(SessionTest, DisconnectFromADeviceThatStoppedAnswering) {
  ConnectAndLogIn();
  // The fault is set after login, so only the logout goes unanswered, and the error replaces the
  // logout notice.
  Faults([](auto& f) { f.silent = true; });
  window->ui.Button_rozlacz->click();
  EXPECT_EQ(prompts.shown, QStringList({"beep", "error: Brak odpowiedzi z TQ-7"}));
  ExpectStateAndColours(*window, A);
}

TEST_F(SessionTest, ClosingWhileLoggedInSendsNoLogout) {
  ConnectAndLogIn();
  window->close();
  EXPECT_TRUE(window->Flags().Closing);
  EXPECT_FALSE(window->ComPort()->Connected());
  // Closing sends no type-2 frame and shows no prompt, yet the port ends closed.
  EXPECT_EQ(Received(2), 0u);
  EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(SessionTest, ClosingDuringTheLoginWaitNeitherHangsNorCrashes) {
  Faults([](auto& f) { f.silent = true; });
  // At tenfold pace, 250 ms stands for 2.5 seconds, so the close lands inside the login wait on
  // the silent device.
  QTimer::singleShot(2500 / kSpeedUp, window.get(), [this] { window->close(); });
  Connect();
  EXPECT_TRUE(window->Flags().Closing);
  EXPECT_FALSE(window->ComPort()->Connected());
  // The wait ended with the port, not with a timeout.
  EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(SessionTest, DisconnectDuringTheLoginWaitEndsInStateA) {
  Faults([](auto& f) { f.silent = true; });
  // The disconnect lands inside the same login wait.
  QTimer::singleShot(2500 / kSpeedUp, window.get(), [this] { window->ui.Button_rozlacz->click(); });
  Connect();
  EXPECT_TRUE(prompts.shown.isEmpty());
  ExpectStateAndColours(*window, A);
  // Never logged in, the disconnect sends no logout frame.
  EXPECT_EQ(Received(2), 0u);
}

TEST_F(SessionTest, LostPortIsReportedByNameAndEndsInStateA) {
  ConnectAndLogIn();
  // Closing the pty master makes the window lose its port mid-session.
  sim.CloseMaster();
  PumpUntil([&] { return !prompts.shown.isEmpty(); });
  ASSERT_EQ(prompts.shown.size(), 2);
  EXPECT_EQ(prompts.shown[0], "beep");
  EXPECT_TRUE(prompts.shown[1].startsWith("error: Utracono połączenie z portem"));
  // The report names the lost port by its path.
  EXPECT_TRUE(prompts.shown[1].contains(QString::fromStdString(sim.SlavePath())));
  ExpectStateAndColours(*window, A);
  // Nothing more follows: no poll on a dead line, no second report.
  time.RunEvents(2000);
  EXPECT_EQ(prompts.shown.size(), 2);
}

TEST_F(SessionTest, PortThatCannotBeOpenedShowsThePortsOwnMessage) {
  window->ComPort()->SetPort("/dev/tq7-no-such-port");
  bool noticeBehindTheBox = false;
  // Runs while the error box is shown and records whether the notice form is visible behind it.
  prompts.whileShown = [&](const QString&) { noticeBehindTheBox = window->FormCom()->isVisible(); };
  Connect();
  // Error 2 is ENOENT from opening the missing path, and no beep precedes it.
  EXPECT_EQ(prompts.shown, QStringList({"error: Unable to open com port (Error: 2)"}));
  EXPECT_TRUE(noticeBehindTheBox);
  ExpectStateAndColours(*window, A);
  // The notice is hidden again once the attempt has failed.
  EXPECT_FALSE(window->FormCom()->isVisible());
}

TEST_F(SessionTest, ConversionErrorAlsoSaysThePortIsUnavailable) {
  window->Guarded([] { throw EConvertError("'x' is not a valid integer value"); });
  // Guarded shows the exception's text and then a beep, followed by a message about the port.
  EXPECT_EQ(prompts.shown, QStringList({"error: 'x' is not a valid integer value", "beep",
                                        "message: Port COM niedostępny"}));
  EXPECT_TRUE(window->ui.Button_polacz->isEnabled());
}

// Root opens every device, so the refusal is raised by hand here.
TEST_F(SessionTest, PortRefusedForLackOfRightsSaysWhatToDo) {
  // EACCES is errno 13; its report gets a second line, which the checks below match by two words.
  window->Guarded([] { throw EComPort(ComError::Open, EACCES); });
  ASSERT_EQ(prompts.shown.size(), 1);
  const QStringList lines = prompts.shown[0].split('\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], "error: Unable to open com port (Error: 13)");
  EXPECT_TRUE(lines[1].contains("dialout"));
  EXPECT_TRUE(lines[1].contains("zaloguj"));

  // Other refusals keep the port's own message alone.
  prompts.shown.clear();
  window->Guarded([] { throw EComPort(ComError::Open, ENOENT); });
  // ENOENT gets only the port's one-line message.
  EXPECT_EQ(prompts.shown, QStringList({"error: Unable to open com port (Error: 2)"}));
}

TEST_F(SessionTest, ServiceTraceWritesFramesIntoThePane) {
  window->ui.BoxSerwis->setChecked(true);
  ConnectAndLogIn();
  const QStringList lines = window->ui.trm->toPlainText().split('\n');
  ASSERT_GE(lines.size(), 3);
  // Each traced frame is a line of its bytes in decimal, each byte followed by a space; the two
  // sends come first, then the login reply.
  EXPECT_TRUE(lines[0].startsWith("TX: 82 0 50 48 "));
  EXPECT_EQ(lines[1], "TX: 82 1 4 54 57 49 51 42 ");
  EXPECT_TRUE(lines[2].startsWith("RX: 114 1 "));

  window->ui.BoxSerwis->setChecked(false);
  const int before = window->ui.trm->document()->blockCount();
  PumpUntil([&] { return Received(253) >= 3; });
  // With the trace off, three more polls add no line to the pane.
  EXPECT_EQ(window->ui.trm->document()->blockCount(), before);
}

// Nothing may start while the line is being dropped: "POŁĄCZ" pressed in
// the one-second pause before the port closes is refused.
struct PauseCase {
  // Shown as the test case's name.
  const char* name;
  // Applied to the simulator after login, before the line is dropped.
  std::function<void(tq7sim::SimFaults&)> faults;
  std::function<void(TMain&)> start;  // what drops the line
  // Holds once the pause has been reached, as seen from the prompts or the window.
  std::function<bool(TMain&, const ScriptedPrompts&)> inPause;
};

// Lets the test framework print a case by its name.
void PrintTo(const PauseCase& c, std::ostream* os) {
  *os << c.name;
}

class PressDuringThePause : public WindowOnSimulator,
                            public testing::WithParamInterface<PauseCase> {};

TEST_P(PressDuringThePause, StartsNothing) {
  ConnectAndLogIn();
  sim.WithDevice([](tq7sim::SimDevice& d) { GetParam().faults(d.Faults()); });
  WhenSeen press(
      [&] {
        // The press fires only in the pause: the port still open, the status already showing the
        // disconnected text, and the case's own sign seen.
        return window->ComPort()->Connected() && window->ui.Edit_status->text() == "ROZŁĄCZONY" &&
               GetParam().inPause(*window, prompts);
      },
      [&] { window->ui.Button_polacz->click(); });
  GetParam().start(*window);
  ASSERT_TRUE(press.acted);
  PumpUntil([&] { return !window->ComPort()->Connected(); });
  time.RunEvents(300);
  // Only the login's single type-1 frame went out, so the press in the pause sent none.
  EXPECT_EQ(Received(1), 1u);
  EXPECT_FALSE(window->ComPort()->Connected());
  // A closed window is not checked for A.
  if (!window->Flags().Closing)
    ExpectStateAndColours(*window, A);
}

INSTANTIATE_TEST_SUITE_P(
    Pauses, PressDuringThePause,
    testing::Values(PauseCase{"afterLogout", [](auto&) {},
                              [](TMain& w) { w.ui.Button_rozlacz->click(); },
                              [](TMain&, const ScriptedPrompts& p) {
                                // Pause after a logout the device answered.
                                return p.shown.contains("information: Wylogowano ze TQ-7");
                              }},
                    PauseCase{"afterAFailedLogout", [](auto& f) { f.silent = true; },
                              [](TMain& w) { w.ui.Button_rozlacz->click(); },
                              [](TMain&, const ScriptedPrompts& p) {
                                // Pause after a logout that met the silent device.
                                return p.shown.contains("error: Brak odpowiedzi z TQ-7");
                              }},
                    PauseCase{"whileClosing", [](auto&) {}, [](TMain& w) { w.close(); },
                              [](TMain& w, const ScriptedPrompts&) { return w.Flags().Closing; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, DisconnectWhileAPollWaitsLetsItEndThenLogsOut) {
  ConnectAndLogIn();
  // A 40 ms reply delay keeps each poll waiting long enough for the click to land inside it.
  Faults([](auto& f) { f.delay = std::chrono::milliseconds(40); });
  WhenSeen press([&] { return window->Link()->PollRunning(); },
                 [&] { window->ui.Button_rozlacz->click(); });
  PumpUntil([&] { return press.acted && !window->ComPort()->Connected(); });
  ASSERT_TRUE(press.acted);
  // The poll is allowed to end, and exactly one logout frame follows it.
  EXPECT_EQ(Received(2), 1u);
  EXPECT_EQ(prompts.shown, QStringList({"beep", "information: Wylogowano ze TQ-7"}));
  ExpectStateAndColours(*window, A);
}

// A click is not lost to the status poll that happens to wait just then.
TEST_F(SessionTest, CommandPressedWhileAPollWaitsFollowsThePoll) {
  ConnectAndLogIn();
  Faults([](auto& f) { f.delay = std::chrono::milliseconds(30); });
  WhenSeen press([&] { return window->Link()->PollRunning(); },
                 [&] { window->ui.ButtonResetlimit->click(); });
  // Waits for the one type-254 frame the click should produce.
  PumpUntil([&] { return Received(254) == 1; });
  ASSERT_TRUE(press.acted);
  EXPECT_EQ(Received(254), 1u);
  // It went out after the poll's reply, not inside its wait.
  const auto log = sim.WithDevice([](tq7sim::SimDevice& d) { return d.ReceivedLog(); });
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log.back().type, 254);
  // The frame just before it is the poll, so the command waited for the poll's reply.
  EXPECT_EQ(log[log.size() - 2].type, 253);
  EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(SessionTest, LoginReplyDuringTheDisconnectPauseLeavesStateAGrey) {
  // The 50 ms delay makes the login reply arrive after the disconnect press.
  Faults([](auto& f) { f.delay = std::chrono::milliseconds(50); });
  // Disconnect is pressed as soon as the device has received the login frame.
  WhenSeen press([&] { return Received(1) >= 1; }, [&] { window->ui.Button_rozlacz->click(); });
  Connect();
  ASSERT_TRUE(press.acted);
  // The late reply arrives in the pause and must neither log in nor colour the version label.
  time.RunEvents(200);
  EXPECT_TRUE(prompts.shown.isEmpty());
  ExpectStateAndColours(*window, A);
}

TEST_F(SessionTest, RefusedPasswordShowsTheVersionOfItsOwnReply) {
  // A status frame arrives while the box is open; the version still comes
  // from the login reply ("TQ-7 v 2.0"), not from the later frame.
  prompts.whileShown = [&](const QString& entry) {
    if (entry != "error: Błędne hasło")
      return;
    // A ten-byte status frame, sent unsolicited as type 253.
    const std::uint8_t status[10] = {0, '>', 0, 0, 0, 0, 0, 0, 0, 0};
    sim.WithDevice([&](tq7sim::SimDevice& d) { d.Send(253, status, tq7sim::SimClock::now()); });
    // Waits until the link has taken it as its latest reply, while the box is still open.
    PumpUntil([&] { return window->Link()->LastReplyType == 253; });
  };
  window->ui.Edit_haslo->setText("1234");
  Connect();
  // Confirms that the status frame really came after the login reply.
  ASSERT_EQ(window->Link()->LastReplyType, 253);
  ExpectStateAndColours(*window, B);
  EXPECT_EQ(window->ui.TextWersja->text(), "TQ-7 v 2.0");
}

class RefreshWhileConnected : public WindowOnSimulator {
 protected:
  // A second simulated device, and the port path it listens on.
  tq7sim::SimPtyServer other;
  const QString otherPath = QString::fromStdString(other.SlavePath());
};

TEST_F(RefreshWhileConnected, MovingToAnotherDeviceEndsConnectedButLoggedOut) {
  ConnectAndLogIn();
  // Putting the other device first makes the refresh choose it.
  ports.prepend({otherPath, "tq7sim-2"});
  window->ui.ButtonCom->click();
  EXPECT_EQ(window->ComPort()->Port(), otherPath);
  // The new port is open but not logged in, so the state is B without any prompt.
  ExpectStateAndColours(*window, B);
  EXPECT_TRUE(prompts.shown.isEmpty());

  // The new device is reached by the next "POŁĄCZ".
  Connect();
  ExpectStateAndColours(*window, C);
  // The login reached the other device, which received exactly one type-1 frame.
  EXPECT_EQ(other.WithDevice([](tq7sim::SimDevice& d) { return d.ReceivedCount(1); }), 1u);
}

TEST_F(RefreshWhileConnected, FailedReopenIsShownAndEndsInStateA) {
  ConnectAndLogIn();
  // The refresh picks a missing port, and reopening fails.
  ports.prepend({"/dev/tq7-no-such-port", "gone"});
  window->FormJakieCOM()->Button1->click();
  EXPECT_EQ(prompts.shown, QStringList({"error: Unable to open com port (Error: 2)"}));
  ExpectStateAndColours(*window, A);
}

TEST_F(RefreshWhileConnected, SameFirstPortKeepsTheSession) {
  ConnectAndLogIn();
  // Appended, the new device leaves the first port unchanged, and the session goes on.
  ports.append({otherPath, "tq7sim-2"});
  window->ui.ButtonCom->click();
  ExpectStateAndColours(*window, C);
  EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST(SessionAtRealPace, LogsInAndPollsTwiceASecond) {
  tq7sim::SimPtyServer sim;
  ScriptedPrompts prompts;
  // A default TimeSource runs at real pace.
  const TimeSource realPace;
  TMain window(prompts, realPace, [&] {
    return QList<PortDiscovery::PortInfo>{{QString::fromStdString(sim.SlavePath()), "tq7sim"}};
  });
  window.show();
  window.ui.Button_polacz->click();
  ASSERT_EQ(window.ui.Edit_logon->text(), "ZALOGOWANY");
  const auto polls = [&] {
    return sim.WithDevice([](tq7sim::SimDevice& d) { return d.ReceivedCount(253); });
  };
  const auto before = polls();
  QElapsedTimer clock;
  clock.start();
  PumpUntil([&] { return polls() >= before + 3; });
  // Three polls after login, checked together with the elapsed time below.
  EXPECT_GE(polls(), before + 3);
  // A poll goes out on the fifth tick after the last exchange.
  EXPECT_GE(clock.elapsed(), 1000);
  EXPECT_TRUE(prompts.shown.isEmpty());
  window.close();
}

}  // namespace
