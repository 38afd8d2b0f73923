#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

#include "WindowFixture.h"
#include "app/ui/TFormCom.h"
#include "link/EConvertError.h"

namespace {

enum State { A, B, C };

// The window states' controls: enabled in state A, B, C.
void ExpectState(TMain& w, State state) {
  const auto& ui = w.ui;
  const struct {
    const char* name;
    QWidget* widget;
    bool on[3];
  } controls[] = {
      {"ComCombo", ui.ComCombo, {true, false, false}},
      {"Button_polacz", ui.Button_polacz, {true, true, false}},
      {"Button_rozlacz", ui.Button_rozlacz, {false, true, true}},
      {"Edit_haslo", ui.Edit_haslo, {true, true, false}},
      {"Button_zmiana_hasla", ui.Button_zmiana_hasla, {false, false, true}},
      {"ButtonRestart", ui.ButtonRestart, {false, false, true}},
      {"ButtonResetlimit", ui.ButtonResetlimit, {false, false, true}},
      {"ButtonZegar", ui.ButtonZegar, {false, false, true}},
      {"ButtonPobierz", ui.ButtonPobierz, {false, false, true}},
      {"ButtonSTOP", ui.ButtonSTOP, {false, false, true}},
      {"ButtonCLR", ui.ButtonCLR, {false, false, true}},
      {"ButtonZapisz", ui.ButtonZapisz, {false, false, true}},
      {"ButtonKasuj", ui.ButtonKasuj, {false, false, true}},
      {"ButtonKonfig", ui.ButtonKonfig, {true, true, true}},
      {"Icon_get", ui.Icon_get, {false, false, true}},
      {"Icon_put", ui.Icon_put, {false, false, true}},
      {"SpeedButton1", ui.SpeedButton1, {true, true, true}},
      {"SpeedButton2", ui.SpeedButton2, {true, true, true}},
      {"ButtonCom", ui.ButtonCom, {true, true, true}},
      {"BoxSerwis", ui.BoxSerwis, {true, true, true}},
      {"Drukuj", ui.Button1, {true, true, true}},
  };
  for (const auto& c : controls)
    EXPECT_EQ(c.widget->isEnabled(), c.on[state]) << c.name;
  EXPECT_EQ(ui.Pobierz1->isEnabled(), state == C);
  EXPECT_EQ(ui.Zapisz1->isEnabled(), state == C);
  EXPECT_EQ(ui.Edit_status->text(), state == A ? "ROZŁĄCZONY" : "POŁĄCZONY");
  EXPECT_EQ(Colour(ui.Edit_status), state == A ? kRed : kGreen);
  EXPECT_EQ(ui.Edit_logon->text(), state == C ? "ZALOGOWANY" : "WYLOGOWANY");
  EXPECT_EQ(Colour(ui.Edit_logon), state == C ? kGreen : kRed);
  EXPECT_EQ(ui.StatusBar->isVisibleTo(&w), state == C);
  EXPECT_EQ(w.ComPort()->Connected(), state != A);
  EXPECT_EQ(w.Flags().LoggedIn, state == C);
  EXPECT_EQ(w.Flags().PollEnabled, state == C);
}

using SessionTest = WindowOnSimulator;

TEST_F(SessionTest, StartsDisconnectedWithTheFirstPortChosen) {
  ExpectState(*window, A);
  EXPECT_EQ(window->ui.ComCombo->currentText(), QString::fromStdString(sim.SlavePath()));
  EXPECT_EQ(window->ComPort()->Port(), QString::fromStdString(sim.SlavePath()));
  EXPECT_EQ(window->ComPort()->BaudRate(), TComPort::br115200);
  EXPECT_EQ(window->ui.TextWersja->text(), "TQ-7 v ...");
  EXPECT_EQ(TextColour(window->ui.TextWersja), kGrey);
  EXPECT_TRUE(window->ui.trm->toPlainText().isEmpty());
  EXPECT_TRUE(window->Link()->Timer()->isActive());
}

TEST_F(SessionTest, AcceptedPasswordLogsInAndTheStatusComesAlive) {
  sim.WithDevice([](tq7sim::SimDevice& d) { d.SetVersion(62); });
  ConnectAndLogIn();
  ExpectState(*window, C);
  EXPECT_TRUE(prompts.shown.isEmpty());
  EXPECT_EQ(window->ui.TextWersja->text(), "TQ-7 v 2.4");
  EXPECT_EQ(TextColour(window->ui.TextWersja), kBlack);
  EXPECT_FALSE(window->FormCom()->isVisible());

  // Two polls a second at real pace; here each poll comes every 50 ms.
  PumpUntil([&] { return Received(253) >= 3; });
  EXPECT_GE(Received(253), 3u);
  const auto& ui = window->ui;
  EXPECT_TRUE(ui.LabelZd->text().startsWith("Zd: "));
  EXPECT_TRUE(ui.Batile->text().endsWith("%"));
  EXPECT_TRUE(ui.LabelSMS->text().endsWith(" z"));
  EXPECT_FALSE(ui.Temp1->text().isEmpty());
  EXPECT_NE(Colour(ui.Temp1), kGrey);
  EXPECT_TRUE(Colour(ui.PanelIN1) == kGreen || Colour(ui.PanelIN1) == kRed);
  EXPECT_TRUE(ui.Uzs->text() == "OK" || ui.Uzs->text() == "Brak");
  EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(SessionTest, LoginExchangeOnTheWire) {
  ConnectAndLogIn();
  const auto log = sim.WithDevice([](tq7sim::SimDevice& d) { return d.ReceivedLog(); });
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0].type, 0);
  EXPECT_EQ(log[0].payload, tq7sim::Bytes(50, '0'));
  EXPECT_EQ(log[1].type, 1);
  EXPECT_EQ(log[1].payload, (tq7sim::Bytes{'6', '9', '1', '3'}));
}

TEST_F(SessionTest, RefusedPasswordKeepsThePortOpenAndShowsTheVersion) {
  window->ui.Edit_haslo->setText("1234");
  Connect();
  EXPECT_EQ(prompts.shown, QStringList({"beep", "error: Błędne hasło"}));
  ExpectState(*window, B);
  EXPECT_EQ(window->ui.TextWersja->text(), "TQ-7 v 2.0");

  // Corrected, the next press logs in on the port that is still open.
  prompts.shown.clear();
  window->ui.Edit_haslo->setText("6913");
  Connect();
  ExpectState(*window, C);
  EXPECT_EQ(Received(0), 2u);
  EXPECT_EQ(Received(1), 2u);
}

TEST_F(SessionTest, LoginAnsweredOnlyOnTheSecondSendStillLogsIn) {
  Faults([](auto& f) { f.dropNext = 1; });
  ConnectAndLogIn();
  EXPECT_EQ(Received(1), 2u);
  EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(SessionTest, SilentDeviceEndsDisconnected) {
  Faults([](auto& f) { f.silent = true; });
  Connect();
  EXPECT_EQ(prompts.shown, QStringList({"beep", "error: Brak odpowiedzi z TQ-7"}));
  EXPECT_EQ(Received(1), 3u);
  ExpectState(*window, A);
}

TEST_F(SessionTest, DisconnectLogsOutOnTheWire) {
  ConnectAndLogIn();
  window->ui.Button_rozlacz->click();
  EXPECT_EQ(prompts.shown, QStringList({"beep", "information: Wylogowano ze TQ-7"}));
  ExpectState(*window, A);
  const auto last = sim.WithDevice([](tq7sim::SimDevice& d) {
    for (auto it = d.ReceivedLog().rbegin(); it != d.ReceivedLog().rend(); ++it) {
      if (it->type == 2)
        return it->raw;
    }
    return tq7sim::Bytes{};
  });
  EXPECT_EQ(last, (tq7sim::Bytes{82, 2, 1, 87, 172}));
  EXPECT_EQ(window->ui.TextWersja->text(), "TQ-7 v ...");
  EXPECT_EQ(window->ui.BarRSSI->value(), 0);
}

TEST_F(SessionTest, DisconnectFromADeviceThatStoppedAnswering) {
  ConnectAndLogIn();
  Faults([](auto& f) { f.silent = true; });
  window->ui.Button_rozlacz->click();
  EXPECT_EQ(prompts.shown, QStringList({"beep", "error: Brak odpowiedzi z TQ-7"}));
  ExpectState(*window, A);
}

TEST_F(SessionTest, ClosingWhileLoggedInSendsNoLogout) {
  ConnectAndLogIn();
  window->close();
  EXPECT_TRUE(window->Flags().Closing);
  EXPECT_FALSE(window->ComPort()->Connected());
  EXPECT_EQ(Received(2), 0u);
  EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(SessionTest, ClosingDuringTheLoginWaitNeitherHangsNorCrashes) {
  Faults([](auto& f) { f.silent = true; });
  QTimer::singleShot(2500 / kSpeedUp, window.get(), [this] { window->close(); });
  Connect();
  EXPECT_TRUE(window->Flags().Closing);
  EXPECT_FALSE(window->ComPort()->Connected());
  // The wait ended with the port, not with a timeout.
  EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(SessionTest, DisconnectDuringTheLoginWaitEndsInStateA) {
  Faults([](auto& f) { f.silent = true; });
  QTimer::singleShot(2500 / kSpeedUp, window.get(), [this] { window->ui.Button_rozlacz->click(); });
  Connect();
  EXPECT_TRUE(prompts.shown.isEmpty());
  ExpectState(*window, A);
  EXPECT_EQ(Received(2), 0u);
}

TEST_F(SessionTest, LostPortIsReportedByNameAndEndsInStateA) {
  ConnectAndLogIn();
  sim.CloseMaster();
  PumpUntil([&] { return !prompts.shown.isEmpty(); });
  ASSERT_EQ(prompts.shown.size(), 2);
  EXPECT_EQ(prompts.shown[0], "beep");
  EXPECT_TRUE(prompts.shown[1].startsWith("error: Utracono połączenie z portem"));
  EXPECT_TRUE(prompts.shown[1].contains(QString::fromStdString(sim.SlavePath())));
  ExpectState(*window, A);
  // Nothing more follows: no poll on a dead line, no second report.
  time.RunEvents(2000);
  EXPECT_EQ(prompts.shown.size(), 2);
}

TEST_F(SessionTest, PortThatCannotBeOpenedShowsThePortsOwnMessage) {
  window->ComPort()->SetPort("/dev/tq7-no-such-port");
  Connect();
  EXPECT_EQ(prompts.shown, QStringList({"error: Unable to open com port (Error: 2)"}));
  ExpectState(*window, A);
  EXPECT_FALSE(window->FormCom()->isVisible());
}

TEST_F(SessionTest, ConversionErrorAlsoSaysThePortIsUnavailable) {
  window->Guarded([] { throw EConvertError("'x' is not a valid integer value"); });
  EXPECT_EQ(prompts.shown, QStringList({"error: 'x' is not a valid integer value", "beep",
                                        "message: Port COM niedostępny"}));
  EXPECT_TRUE(window->ui.Button_polacz->isEnabled());
}

TEST_F(SessionTest, ServiceTraceWritesFramesIntoThePane) {
  window->ui.BoxSerwis->setChecked(true);
  ConnectAndLogIn();
  const QStringList lines = window->ui.trm->toPlainText().split('\n');
  ASSERT_GE(lines.size(), 3);
  EXPECT_TRUE(lines[0].startsWith("TX: 82 0 50 48 "));
  EXPECT_EQ(lines[1], "TX: 82 1 4 54 57 49 51 42 ");
  EXPECT_TRUE(lines[2].startsWith("RX: 114 1 "));

  window->ui.BoxSerwis->setChecked(false);
  const int before = window->ui.trm->document()->blockCount();
  PumpUntil([&] { return Received(253) >= 3; });
  EXPECT_EQ(window->ui.trm->document()->blockCount(), before);
}

TEST(SessionAtRealPace, LogsInAndPollsTwiceASecond) {
  tq7sim::SimPtyServer sim;
  ScriptedPrompts prompts;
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
  EXPECT_GE(polls(), before + 3);
  // A poll goes out on the fifth tick after the last exchange.
  EXPECT_GE(clock.elapsed(), 1000);
  EXPECT_TRUE(prompts.shown.isEmpty());
  window.close();
}

}  // namespace
