/*
 * Tests the configuration program's command line in two ways: as a parsing function over argument
 * lists, and as the built program run in a child process and read through its exit code and first
 * output line. It then checks that a port named on the command line is chosen in the main window,
 * whether or not the system lists it. Each table row is one case, and its arguments are printed on
 * failure.
 */
#include <QComboBox>
#include <QProcess>

#include "WindowFixture.h"
#include "app/CommandLine.h"

namespace {

using Action = KonfigCommandLine::Action;

// Qt's own options such as -platform and -style= pass without error. Help wins over a later
// unknown option. A port with no value, an empty "--port=" and a bare file name are all errors.
TEST(KonfigCommandLine, OptionsAndMistakes) {
  const struct {
    QStringList args;
    Action action;
    QString port;
  } cases[] = {
      {{}, Action::Run, {}},
      {{"--port", "/dev/ttyUSB0"}, Action::Run, "/dev/ttyUSB0"},
      {{"--port=/dev/ttyS1"}, Action::Run, "/dev/ttyS1"},
      {{"-platform", "offscreen", "--port", "/dev/ttyS1"}, Action::Run, "/dev/ttyS1"},
      {{"-style=fusion"}, Action::Run, {}},
      {{"--help"}, Action::Help, {}},
      {{"-h", "--bogus"}, Action::Help, {}},
      {{"--version"}, Action::Version, {}},
      {{"-v"}, Action::Version, {}},
      {{"--bogus"}, Action::Error, {}},
      {{"--port"}, Action::Error, {}},
      {{"--port="}, Action::Error, {}},
      {{"plik.ncf"}, Action::Error, {}},
  };
  for (const auto& c : cases) {
    const KonfigCommandLine line = ParseKonfigCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << c.args.join(' ').toStdString();
    EXPECT_EQ(line.port, c.port) << c.args.join(' ').toStdString();
  }
}

// The real program, as a shell runs it.
TEST(KonfigCommandLine, ProgramAnswersAndExits) {
  const struct {
    QStringList args;
    int exitCode;
    QString firstLine;
    bool onError;
  } cases[] = {
      {{"--help"}, 0, "Użycie: tq7konfig [OPCJE]", false},
      {{"--version"}, 0, "tq7konfig " TQ7_VERSION, false},
      {{"--bogus"}, kExitUsage, "tq7konfig: nieznana opcja: --bogus", true},
  };
  // Only the first line counts, taken from stderr for error cases and from stdout otherwise.
  for (const auto& c : cases) {
    QProcess program;
    program.start(TQ7KONFIG_PATH, c.args);
    // ASSERT ends the test at once if the program has not finished within ten seconds.
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.exitCode) << c.args.join(' ').toStdString();
    const QByteArray out =
        c.onError ? program.readAllStandardError() : program.readAllStandardOutput();
    EXPECT_EQ(QString::fromUtf8(out).section('\n', 0, 0), c.firstLine);
  }
}

TEST(KonfigCommandLine, PortNamedOnTheCommandLineIsChosen) {
  const QList<PortDiscovery::PortInfo> listed = {{"/dev/ttyS0", "serial8250"},
                                                 {"/dev/ttyUSB0", "ftdi_sio"}};
  const auto lister = [&] { return listed; };
  ScriptedPrompts prompts;
  TimeSource time{10};
  // One path no lister reports and one it does, so both the added and the listed case are covered.
  for (const QString port : {"/run/user/0/tq7/ports/tq7sim", "/dev/ttyUSB0"}) {
    TMain window(prompts, time, TPortChooser::WithPort(lister, port), QStringList{});
    window.Ports()->Choose(port);
    EXPECT_EQ(window.ui.ComCombo->currentText(), port);
    EXPECT_EQ(window.ComPort()->Port(), port);
    EXPECT_TRUE(window.ui.Button_polacz->isEnabled());
    // Not listed by the system: added at the top.
    EXPECT_EQ(window.ui.ComCombo->itemText(0), port == "/dev/ttyUSB0" ? "/dev/ttyS0" : port);
  }
}

}  // namespace
