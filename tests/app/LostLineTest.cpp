// The adapter pulled out, or the main window closed, at every kind of moment:
// idle, in the login's pause and wait, in the middle of a configuration read
// or write, of a register download and of a firmware transfer. Each is cut
// once meanwhile, and once just as a reply has been read, when the
// window's next step may be a write on the dead line before it has heard
// of the loss.
#include <QApplication>
#include <QLabel>
#include <QToolButton>

#include "FaultWindowFixture.h"
#include "app/ui/TFboot.h"
#include "config/ConfigFileCheck.h"
#include "maintenance/FirmwareFile.h"

namespace {

using namespace fault_test;

const QString kFirmwareWarning = QStringLiteral("warning: NIE WYŁĄCZAJ TQ-7 Z ZASILANIA");

enum class Cut { Unplugged, WindowClosed };
// Meanwhile: at the first look, every millisecond, that finds the work at
// the moment (most often in a wait).
enum class When { Meanwhile, JustAfterAReply };

class CutTest;

// One kind of work, cut at a moment inside it.
struct Moment {
  const char* name;
  // Brings the window to where the work starts.
  void (*prepare)(CutTest&);
  // Holds once the work is at the moment to cut it.
  bool (*reached)(CutTest&);
  // Starts the work and returns when it has ended.
  void (*work)(CutTest&);
  // What the work shows before the moment.
  QStringList before = {};
  // Replies come in the work before the moment.
  bool replies = true;
};

using CutCase = std::tuple<Moment, Cut, When>;

class CutTest : public FaultWindow, public testing::WithParamInterface<CutCase> {
 public:
  // The parts of the moments, below.
  void LogIn() { ConnectAndLogIn(); }
  void Silent() {
    Faults([](tq7sim::SimFaults& f) { f.silent = true; });
  }
  std::uint64_t Frames(std::uint8_t type) { return Received(type); }
  void Click(QAbstractButton* button) { button->click(); }
  TMain& Window() { return *window; }
  void LoadRegister() { SetRecords(HourlyReadings(4095)); }
  int LinesShown() const { return EventLinesShown(); }
  // Runs the event loop until the cut has happened and the window has
  // dealt with it.
  void RunUntilCut() {
    ASSERT_TRUE(WaitUntil([this] { return cutDone_ && !window->ComPort()->Connected(); }, 10000));
  }
  void Idle() {
    polls_ = Received(253);
    RunUntilCut();
  }
  bool PolledTwice() { return Received(253) >= polls_ + 2; }
  void UpdateFirmware() {
    QByteArray image(Firmware::MaxImageSize, Qt::Uninitialized);
    for (qsizetype i = 0; i < image.size(); ++i)
      image[i] = char(i * 7);
    const QByteArray file = "nfr" + image;
    const QString path = folder_.filePath(QStringLiteral("firmware.nfr"));
    ASSERT_TRUE(WriteAll(path, file + char(XorOf(file))));
    prompts.fileAnswers.push_back(path);
    OnModal<TFboot> form(
        [](TFboot& f) {
          f.Button1->click();
          f.ButtonStart->click();
        },
        10000);
    window->ui.ButtonFirmware->click();
    ASSERT_TRUE(form.acted);
  }

 protected:
  void CutNow() {
    threadsAtCut_ = PlainThreadCount();
    if (std::get<Cut>(GetParam()) == Cut::Unplugged)
      sim.CloseMaster();
    else
      window->close();
    cutDone_ = true;
  }

  QTemporaryDir folder_;
  std::uint64_t polls_ = 0;
  bool cutDone_ = false;
  int threadsAtCut_ = 0;
};

std::string NameOf(const CutCase& c) {
  return std::string(std::get<Moment>(c).name) +
         (std::get<Cut>(c) == Cut::Unplugged ? "_unplugged" : "_windowClosed") +
         (std::get<When>(c) == When::Meanwhile ? "Meanwhile" : "JustAfterAReply");
}

void PrintTo(const CutCase& c, std::ostream* os) {
  *os << NameOf(c);
}

const Moment kMoments[] = {
    {"idle", [](CutTest& t) { t.LogIn(); }, [](CutTest& t) { return t.PolledTwice(); },
     [](CutTest& t) { t.Idle(); }},
    {"loginPause",
     [](CutTest&) {},
     [](CutTest& t) { return t.Frames(0) >= 1; },
     [](CutTest& t) { t.Click(t.Window().ui.Button_polacz); },
     {},
     false},
    {"loginWait",
     [](CutTest& t) { t.Silent(); },
     [](CutTest& t) { return t.Frames(1) >= 1; },
     [](CutTest& t) { t.Click(t.Window().ui.Button_polacz); },
     {},
     false},
    {"configRead", [](CutTest& t) { t.LogIn(); }, [](CutTest& t) { return t.Frames(20) >= 1; },
     [](CutTest& t) { t.Click(t.Window().ui.Icon_get); }},
    {"configWrite", [](CutTest& t) { t.LogIn(); }, [](CutTest& t) { return t.Frames(21) >= 1; },
     [](CutTest& t) { t.Click(t.Window().ui.Icon_put); }},
    {"download",
     [](CutTest& t) {
       t.LoadRegister();
       t.LogIn();
     },
     [](CutTest& t) { return t.LinesShown() >= 100; },
     [](CutTest& t) {
       t.Click(t.Window().ui.ButtonPobierz);
       t.RunUntilCut();
     }},
    {"firmwareTransfer", [](CutTest&) {}, [](CutTest& t) { return t.Frames(101) >= 20; },
     [](CutTest& t) { t.UpdateFirmware(); }, QStringList({"beep", kFirmwareWarning})},
};

TEST_P(CutTest, EndsInStateAWithNothingMoreHappening) {
  const Moment& moment = std::get<Moment>(GetParam());
  const int threads = PlainThreadCount();
  moment.prepare(*this);
  ASSERT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();
  if (std::get<When>(GetParam()) == When::Meanwhile) {
    WhenSeen cut([&] { return moment.reached(*this); }, [this] { CutNow(); });
    moment.work(*this);
    ASSERT_TRUE(cut.acted);
  } else {
    // Runs after the link's own handler of the same receive event.
    QObject hook;
    bool acted = false;
    QObject::connect(window->ComPort(), &TComPort::OnRxChar, &hook, [&](int) {
      if (!acted && moment.reached(*this)) {
        acted = true;
        CutNow();
      }
    });
    moment.work(*this);
    ASSERT_TRUE(acted);
  }

  QStringList expected = moment.before;
  if (std::get<Cut>(GetParam()) == Cut::Unplugged) {
    // Told once, by the port's name; no "Brak odpowiedzi" for the wait it cut.
    expected << "beep" << LostLineMessage();
    ExpectState(*window, State::A);
  } else {
    EXPECT_TRUE(window->Flags().Closing);
    EXPECT_FALSE(window->ComPort()->Connected());
    EXPECT_FALSE(window->Flags().LoggedIn);
  }
  EXPECT_EQ(prompts.shown, expected);
  // The work has ended: no wait left running, no window of it left open,
  // and the port's monitoring thread is gone with the port.
  EXPECT_FALSE(window->Link()->ExchangeActive());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(window->FormProgres()->isVisible());
  EXPECT_EQ(threadsAtCut_, threads + 1);
  EXPECT_EQ(PlainThreadCount(), threads);

  // Ten ticks later (two chances for a status poll) nothing more has been
  // tried on the dead line.
  time.RunEvents(1000);
  EXPECT_EQ(prompts.shown, expected);
  EXPECT_FALSE(window->ComPort()->Connected());
  EXPECT_FALSE(window->Link()->ExchangeActive());
}

std::vector<CutCase> CutCases() {
  std::vector<CutCase> cases;
  for (const Moment& moment : kMoments) {
    for (const Cut cut : {Cut::Unplugged, Cut::WindowClosed}) {
      cases.emplace_back(moment, cut, When::Meanwhile);
      if (moment.replies)
        cases.emplace_back(moment, cut, When::JustAfterAReply);
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Moments, CutTest, testing::ValuesIn(CutCases()),
                         [](const auto& info) { return NameOf(info.param); });

// A command pressed in the instant after the adapter was pulled out, before
// the window has heard of it: its frame meets the dead line first.
struct Command {
  const char* name;
  QPushButton* TMainUi::*button;
};

void PrintTo(const Command& c, std::ostream* os) {
  *os << c.name;
}

class CommandOnADeadLine : public FaultWindow, public testing::WithParamInterface<Command> {};

TEST_P(CommandOnADeadLine, TellsOfTheLostLineOnce) {
  ConnectAndLogIn();
  sim.CloseMaster();
  (window->ui.*GetParam().button)->click();
  EXPECT_TRUE(PumpUntil([this] { return !window->ComPort()->Connected(); }));
  time.RunEvents(1000);
  EXPECT_EQ(prompts.shown, QStringList({"beep", LostLineMessage()}));
  ExpectState(*window, State::A);
  EXPECT_FALSE(window->Link()->ExchangeActive());
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandOnADeadLine,
                         testing::Values(Command{"restart", &TMainUi::ButtonRestart},
                                         Command{"counterReset", &TMainUi::ButtonResetlimit},
                                         Command{"clock", &TMainUi::ButtonZegar},
                                         Command{"logout", &TMainUi::Button_rozlacz}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
