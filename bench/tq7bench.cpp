// tq7bench: measures the configurator as a technician uses it. The real main
// window runs offscreen with its real serial port, against tq7sim (its own
// process) on a pseudo-terminal. Prints one "name: value" line per figure,
// or one JSON object with --json. Asserts nothing.
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "BenchPrompts.h"
#include "Figures.h"
#include "ProcessStats.h"
#include "SimProcess.h"
#include "app/Application.h"
#include "app/TConfigController.h"
#include "app/THistoryData.h"
#include "app/TMain.h"
#include "app/TTemperatureChart.h"
#include "app/ui/TFWykres.h"
#include "app/ui/TFboot.h"
#include "link/DeviceFrame.h"
#include "link/TDeviceLink.h"
#include "link/TimeSource.h"
#include "maintenance/FirmwareBlocks.h"
#include "maintenance/FirmwareFile.h"
#include "sim/SimDevice.h"
#include "sim/SimEventHistory.h"
#include "sim/SimFirmwareSample.h"

namespace {

struct Options {
  bool json = false;
  bool quick = false;  // shorter idle and soak runs, for trying the bench
  QStringList only;    // figure groups to run; all when empty
};

// Runs the event loop for the given time, as the program's own loop does.
void Run(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// One configurator window on one simulator.
class Bench {
 public:
  explicit Bench(const QStringList& simOptions = {}) : sim_(simOptions) {
    const QString port = sim_.Port();
    window_ = std::make_unique<TMain>(
        prompts_, realPace_,
        [port] {
          return QList<PortDiscovery::PortInfo>{{port, QStringLiteral("tq7sim")}};
        },
        QStringList{});
    window_->show();
  }
  ~Bench() { window_->close(); }

  bool Started() const { return !sim_.Port().isEmpty(); }
  SimProcess& Sim() { return sim_; }
  TMain& Window() { return *window_; }
  BenchPrompts& Prompts() { return prompts_; }
  bool LogIn() {
    window_->ui.Button_polacz->click();
    return window_->ui.Edit_logon->text() == QStringLiteral("ZALOGOWANY");
  }

 private:
  SimProcess sim_;
  BenchPrompts prompts_;
  const TimeSource realPace_;
  std::unique_ptr<TMain> window_;
};

// CPU of this process over a stretch of the event loop, in per cent of one
// core.
double CpuPercentWhile(const std::function<void()>& stretch, double* seconds = nullptr) {
  QElapsedTimer clock;
  const double before = ProcessStats::CpuSeconds();
  clock.start();
  stretch();
  const double elapsed = double(clock.nsecsElapsed()) / 1e9;
  if (seconds)
    *seconds = elapsed;
  return (ProcessStats::CpuSeconds() - before) / elapsed * 100.0;
}

void MeasureIdle(const Options& options, Figures& figures) {
  Bench bench;
  if (!bench.Started() || !bench.LogIn()) {
    figures.Fail(QStringLiteral("idle_cpu_pct"), QStringLiteral("no login"));
    return;
  }
  Run(2000);  // the first polls settle the display
  const int seconds = options.quick ? 5 : 20;
  figures.Add(QStringLiteral("idle_cpu_pct"), CpuPercentWhile([&] { Run(seconds * 1000); }), 3);
}

void MeasureWait(const Options&, Figures& figures) {
  Bench bench({QStringLiteral("--silent")});
  if (!bench.Started()) {
    figures.Fail(QStringLiteral("wait_cpu_pct"), QStringLiteral("no simulator"));
    return;
  }
  // The pauses before the login and its three unanswered waits.
  double seconds = 0;
  const double percent =
      CpuPercentWhile([&] { bench.Window().ui.Button_polacz->click(); }, &seconds);
  if (seconds < 4.0) {
    figures.Fail(QStringLiteral("wait_cpu_pct"), QStringLiteral("the wait ended early"));
    return;
  }
  figures.Add(QStringLiteral("wait_cpu_pct"), percent, 3);
}

void MeasureSoak(const Options& options, Figures& figures) {
  Bench bench;
  if (!bench.Started() || !bench.LogIn()) {
    figures.Fail(QStringLiteral("soak_rss_growth_kb"), QStringLiteral("no login"));
    return;
  }
  Run(options.quick ? 10'000 : 60'000);
  const std::int64_t settled = ProcessStats::ResidentKb();
  Run(options.quick ? 30'000 : 300'000);
  figures.Add(QStringLiteral("soak_rss_growth_kb"), double(ProcessStats::ResidentKb() - settled),
              0);
}

// The line at 115200 baud, 10 bits a byte.
double LineSeconds(qint64 bytes) {
  return double(bytes) * 10.0 / 115200.0;
}

// A whole configuration read and write, each divided by its floor: the
// fixed pauses and sleeps of the sequence plus its bytes' time on the line.
void MeasureConfig(const Options&, Figures& figures) {
  Bench bench({QStringLiteral("--verbose")});
  if (!bench.Started() || !bench.LogIn()) {
    figures.Fail(QStringLiteral("config_read_ratio"), QStringLiteral("no login"));
    return;
  }
  constexpr int kParameters = 31;
  constexpr double kFirstPause = 0.5, kSleepEach = 0.010;
  struct Transfer {
    const char* figure;
    void (TConfigController::*sequence)();
  };
  for (const Transfer transfer :
       {Transfer{"config_read_ratio", &TConfigController::ReadConfiguration},
        Transfer{"config_write_ratio", &TConfigController::WriteConfiguration}}) {
    // Between two polls, as a user's press would be taken.
    Run(300);
    bench.Sim().TakeLineBytes();
    QElapsedTimer clock;
    clock.start();
    const bool ran = bench.Window().Link()->RunExchange(
        [&] { (bench.Window().Config()->*transfer.sequence)(); });
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const qint64 bytes = bench.Sim().TakeLineBytes();
    if (!ran || !bench.Prompts().shown.isEmpty()) {
      figures.Fail(QString::fromLatin1(transfer.figure), QStringLiteral("transfer failed"));
      continue;
    }
    const double floor = kFirstPause + kParameters * kSleepEach + LineSeconds(bytes);
    figures.Add(QString::fromLatin1(transfer.figure), seconds / floor, 3);
  }
}

// A full update of the largest image: the time of its blocks without the
// fixed sleeps around them, per block. The gauge moves once a block is
// acknowledged, from the first block to the last.
void MeasureFirmware(const Options&, Figures& figures) {
  const QString figure = QStringLiteral("firmware_block_ms");
  tq7sim::Bytes image(Firmware::MaxImageSize);
  for (std::size_t i = 0; i < image.size(); ++i)
    image[i] = std::uint8_t((i * 7 + i / 256) & 0xFF);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("bench.nfr"));
  try {
    tq7sim::WriteFirmwareFile(QFile::encodeName(path).toStdString(), image);
  } catch (const std::exception&) {
    figures.Fail(figure, QStringLiteral("no firmware file"));
    return;
  }

  Bench bench;
  if (!bench.Started()) {
    figures.Fail(figure, QStringLiteral("no simulator"));
    return;
  }
  bench.Prompts().fileAnswer = path;
  QElapsedTimer clock;
  qint64 firstAckNs = -1, lastAckNs = -1;
  // The firmware window is modal: it is driven from inside its own loop,
  // once it has opened (after the one-second pause of the line's opening).
  QTimer look;
  look.start(50);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* form = qobject_cast<TFboot*>(QApplication::activeModalWidget());
    if (form == nullptr)
      return;
    look.stop();
    form->Button1->click();
    QObject::connect(form->BarBoot, &QProgressBar::valueChanged, [&](int value) {
      if (value > 0 && firstAckNs < 0)
        firstAckNs = clock.nsecsElapsed();
      if (value < 100)
        lastAckNs = clock.nsecsElapsed();
    });
    clock.start();
    form->ButtonStart->click();
  });
  bench.Window().ui.ButtonFirmware->click();
  const int blocks = int((Firmware::MaxImageSize + Firmware::BlockSize - 1) / Firmware::BlockSize);
  if (!bench.Prompts().shown.contains(QStringLiteral("information: Aktualizacja zakonczona"))) {
    figures.Fail(figure, QStringLiteral("update failed: ") + bench.Prompts().shown.join(u'|'));
    return;
  }
  figures.Add(figure, double(lastAckNs - firstAckNs) / 1e6 / (blocks - 1), 3);
}

// A full register downloaded: from the request leaving to " Koniec
// historii" in the pane, divided by the time its bytes take on the line;
// records lost on the way; the process's peak memory after it.
void MeasureHistory(const Options&, Figures& figures) {
  constexpr int kRecords = 4095;
  Bench bench({QStringLiteral("--events"), QString::number(kRecords)});
  if (!bench.Started() || !bench.LogIn()) {
    figures.Fail(QStringLiteral("history_ratio"), QStringLiteral("no login"));
    return;
  }
  Run(300);
  TMain& window = bench.Window();
  const QByteArray request = DeviceFrame::Build(93, "h");
  QElapsedTimer clock;
  qint64 requestNs = -1, endNs = -1;
  // The request leaves after the button's one-second pause: looked for
  // until then. The end is seen as the last line arrives, at no cost to
  // the stream.
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (window.Link()->LastFrame == request) {
      requestNs = clock.nsecsElapsed();
      look.stop();
    }
  });
  QObject::connect(window.ui.trm->document(), &QTextDocument::contentsChanged, [&] {
    if (endNs < 0 && requestNs >= 0 &&
        window.ui.trm->document()->lastBlock().text() == QStringLiteral(" Koniec historii"))
      endNs = clock.nsecsElapsed();
  });
  look.start(1);
  clock.start();
  window.ui.ButtonPobierz->click();
  QDeadlineTimer deadline(60'000);
  while (endNs < 0 && !deadline.hasExpired())
    Run(20);
  if (requestNs < 0 || endNs < 0) {
    figures.Fail(QStringLiteral("history_ratio"), QStringLiteral("no end of history"));
    return;
  }
  // The simulator's register is the same for the same seed: the records
  // of codes 4 to 15 each make a line.
  const std::uint8_t lineCodesFrom = 4;
  const auto history = tq7sim::MakeSimHistory(kRecords, tq7sim::SimDeviceOptions{}.seed);
  const auto expected = std::count_if(history.cbegin(), history.cend(), [&](const auto& record) {
    return tq7sim::SimEventCodeOf(record) >= lineCodesFrom;
  });
  // Header, records, end of history.
  const qint64 bytes = 6 + 12 * qint64(kRecords) + 4;
  int lines = 0;
  static const QRegularExpression eventLine(QStringLiteral("^ \\d+-\\d\\d-\\d\\d  "));
  for (QTextBlock b = window.ui.trm->document()->begin(); b.isValid(); b = b.next()) {
    if (eventLine.match(b.text()).hasMatch())
      ++lines;
  }
  const double seconds = double(endNs - requestNs) / 1e9;
  figures.Add(QStringLiteral("history_ratio"), seconds / LineSeconds(bytes), 3);
  figures.Add(QStringLiteral("history_lost"), double(expected - lines), 0);
  figures.Add(QStringLiteral("history_rss_mb"), double(ProcessStats::PeakResidentKb()) / 1024.0, 1);

  // The whole register as a chart: from the menu to the first complete
  // picture of its window.
  auto* data = window.findChild<THistoryData*>(QStringLiteral("HistoryData"));
  clock.restart();
  window.ui.Wykres1->trigger();
  TTemperatureChart* chart = data != nullptr ? data->Chart() : nullptr;
  if (chart == nullptr) {
    figures.Fail(QStringLiteral("chart_draw_ms"), QStringLiteral("no chart window"));
    return;
  }
  chart->Window().grab();
  figures.Add(QStringLiteral("chart_draw_ms"), double(clock.nsecsElapsed()) / 1e6, 1);
}

struct Group {
  const char* name;
  void (*measure)(const Options&, Figures&);
};

// clang-format off
constexpr Group kGroups[] = {
    {"history", MeasureHistory},
    {"config", MeasureConfig},
    {"firmware", MeasureFirmware},
    {"idle", MeasureIdle},
    {"wait", MeasureWait},
    {"soak", MeasureSoak},
};
// clang-format on

bool ParseOptions(const QStringList& args, Options& options) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == u"--json")
      options.json = true;
    else if (args[i] == u"--quick")
      options.quick = true;
    else if (args[i] == u"--only" && i + 1 < args.size())
      options.only = args[++i].split(u',');
    else
      return false;
  }
  return true;
}

}  // namespace

// The offscreen platform's notes about what it cannot do are not figures.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

int main(int argc, char* argv[]) {
  qInstallMessageHandler(Quiet);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTranslator translations;
  ConfigureApplication(app, translations);

  Options options;
  if (!ParseOptions(QApplication::arguments().mid(1), options)) {
    std::fputs("Usage: tq7bench [--json] [--quick] [--only GROUP,...]\n", stderr);
    return 2;
  }
  Figures figures;
  for (const Group& group : kGroups) {
    if (options.only.isEmpty() || options.only.contains(QString::fromLatin1(group.name)))
      group.measure(options, figures);
  }
  const QString out = options.json ? figures.Json() : figures.Lines();
  std::fputs(out.toUtf8().constData(), stdout);
  return 0;
}
