// The real window against the simulated recorder with its fault switches at
// hand, and the work that runs into the faults: a login, a whole
// configuration read, an event register download, a firmware transfer.
#pragma once

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include <unistd.h>

#include "ConfigWindowFixture.h"
#include "MaintenanceWindowSupport.h"
#include "app/ui/TFormProgres.h"
#include "events/EventLine.h"
#include "events/EventRecord.h"
#include "link/Cp1250.h"
#include "sim/SimEventHistory.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyFolder.h"

namespace fault_test {

using maintenance_test::OnModal;
using tq7sim::Bytes;
using tq7sim::SimEventRecord;

// Temperature readings an hour apart: every record gives a line of its own.
inline std::vector<SimEventRecord> HourlyReadings(int count) {
  std::vector<SimEventRecord> records;
  for (int i = 0; i < count; ++i) {
    const auto day = std::uint8_t(1 + i / 24 % 28);
    const auto month = std::uint8_t(1 + i / (24 * 28) % 12);
    records.push_back({24, std::uint8_t(4 << 4 | month), day, std::uint8_t(i % 24), 0, 0,
                       std::uint8_t(i % 9), std::uint8_t(i % 100)});
  }
  return records;
}

inline QStringList LinesOf(const std::vector<SimEventRecord>& records) {
  QStringList lines;
  for (const auto& bytes : records) {
    if (auto line = EventText::Line(EventRecord{bytes}))
      lines << line->text;
  }
  return lines;
}

// Threads of this process that carry no name of their own: the main
// thread, the simulator's and, while the port is open, its monitoring
// thread. (Qt names its threads; its pool comes and goes as it likes.)
inline int PlainThreadCount() {
  const auto nameOf = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  const QByteArray own = nameOf(QStringLiteral("/proc/self/comm"));
  const QDir tasks(QStringLiteral("/proc/self/task"));
  int count = 0;
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (nameOf(tasks.filePath(task + QStringLiteral("/comm"))) == own)
      ++count;
  }
  return count;
}

class FaultWindow : public ConfigWindow {
 protected:
  static constexpr int kHeaderLines = 5;

  // Every parameter of DistinctConfig in the window, each in its rest colour.
  void ExpectDistinctConfigShown() {
    const auto values = DistinctConfig();
    for (const ConfigParameter& p : ConfigCatalogue()) {
      if (!p.field.name.empty()) {
        EXPECT_EQ(Field(p.field.name)->text(), Shown(values.at(p.readType))) << p.name;
      }
      for (const RestControl& c : RestControls(p))
        EXPECT_EQ(Colour(Control(c.name)), RestColourOf(c.colour)) << c.name << " of " << p.name;
    }
    EXPECT_EQ(Field("Edit_LimitSMS")->text(), "12");
    EXPECT_EQ(Field("IleTest")->text(), "48");
    EXPECT_TRUE(Box("BoxIN1S8")->isChecked());
    EXPECT_EQ(Field("Edit_T1Min")->text(), "-8");
    EXPECT_EQ(Field("Edit_T1Korekta")->text(), "-0,75");
  }

  void SetRecords(std::vector<SimEventRecord> records) {
    sim.WithDevice([&](tq7sim::SimDevice& d) { d.Events().SetRecords(std::move(records)); });
  }
  QStringList PaneLines() const { return window->ui.trm->toPlainText().split(QLatin1Char('\n')); }
  // Event lines in the pane so far, the header's left out.
  int EventLinesShown() const {
    return std::max(0, window->ui.trm->document()->blockCount() - kHeaderLines);
  }
  bool HistoryEnded() const {
    return window->ui.trm->toPlainText().endsWith(QStringLiteral(" Koniec historii"));
  }

  QString LostLineMessage() const {
    return QStringLiteral(
               "error: Utracono połączenie z portem %1.\nSprawdź przewód i zasilanie TQ-7.")
        .arg(QString::fromStdString(sim.SlavePath()));
  }

  std::uint64_t ReceivedTotal() {
    return sim.WithDevice([](tq7sim::SimDevice& d) { return d.ReceivedTotal(); });
  }
};

}  // namespace fault_test
