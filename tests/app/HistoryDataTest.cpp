/*
 * Tests the main window's history features against a simulated recorder: the temperature chart
 * drawn from downloaded event records, its alarm markers, axes and zoom, saving and printing the
 * chart, and CSV export of the records. Each test loads records into the simulator, logs in and
 * downloads, then opens the chart through the Wykres1 action and inspects the TFWykres window that
 * THistoryData owns. File and message prompts go through the fixture's prompts object: tests queue
 * answers in fileAnswers and check the dialogs and messages it logged. The helpers pick series and
 * axis ranges out of the chart so each test can compare them with counts of event codes in the
 * records it loaded.
 */
#include <QAction>
#include <QCategoryAxis>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <map>

#include "EventRegisterFixture.h"
#include "app/THistoryData.h"
#include "app/TTemperatureChart.h"
#include "app/ui/TChartView.h"
#include "app/ui/TFWykres.h"
#include "events/HistoryCsv.h"
#include "sim/SimEventHistory.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

namespace {

using tq7sim::MakeSimHistory;
using tq7sim::SimEventRecord;

// What pdfinfo says of a file (poppler-utils, installed by scripts/setup).
QString PdfInfo(const QString& path) {
  // Runs pdfinfo and waits up to 30 s; on a timeout or a nonzero exit it returns an empty string,
  // so the regex checks fail with a readable message.
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {path});
  if (!process.waitForFinished(30000) || process.exitCode() != 0)
    return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// year 24, March 5, hour:minute, the code, whole,fraction degrees
SimEventRecord Record(std::uint8_t code, int hour, int minute, int whole = 0, int fraction = 0,
                      int month = 3) {
  // The second byte packs the event code into the high nibble and the month into the low one. For
  // example, Record(11, 14, 30) gives 0xB3 (code 11, March). A month above 15 would spill into the
  // code bits.
  return {24,
          std::uint8_t(code << 4 | month),
          5,
          std::uint8_t(hour),
          std::uint8_t(minute),
          0,
          std::uint8_t(whole),
          std::uint8_t(fraction)};
}

// Fixture on RegisterOnSimulator that also finds the window's THistoryData child, which every test
// reads the chart through.
class HistoryDataTest : public RegisterOnSimulator {
 protected:
  void SetUp() override {
    RegisterOnSimulator::SetUp();
    // Looks the object up by name; a failed lookup stops the test in SetUp, so later uses of data
    // never see null.
    data = window->findChild<THistoryData*>(QStringLiteral("HistoryData"));
    ASSERT_NE(data, nullptr);
  }

  // "Dane" / "Wykres temperatury"; the open chart, or null.
  TTemperatureChart* OpenChart() {
    // Triggering the action is what creates or redraws the chart. Chart() then returns it, or null
    // when there are no records to show, as after CLR.
    window->ui.Wykres1->trigger();
    return data->Chart();
  }
  // Returns the first series that is a line and not a scatter series, or null if the chart has
  // none.
  static QLineSeries* Line(const TFWykres& w) {
    for (QAbstractSeries* s : w.Chart->series()) {
      if (auto* line = qobject_cast<QLineSeries*>(s); line && !qobject_cast<QScatterSeries*>(s))
        return line;
    }
    return nullptr;
  }
  static std::vector<QScatterSeries*> Markers(const TFWykres& w) {
    std::vector<QScatterSeries*> out;
    for (QAbstractSeries* s : w.Chart->series()) {
      if (auto* scatter = qobject_cast<QScatterSeries*>(s))
        out.push_back(scatter);
    }
    return out;
  }
  // Counts the records whose event code is one of `of`. With {4, 11, 12, 13} it gives the number
  // of points the temperature line is expected to hold.
  static int CountCodes(const std::vector<SimEventRecord>& records, std::initializer_list<int> of) {
    return int(std::count_if(records.begin(), records.end(), [&](const SimEventRecord& r) {
      return std::find(of.begin(), of.end(), tq7sim::SimEventCodeOf(r)) != of.end();
    }));
  }
  // Compared with the defaulted ==, so after Cały zakres the axes must return exactly to the
  // earlier values, with no tolerance.
  struct Range {
    double from, to;  // milliseconds since the epoch
    double low, high;
    bool operator==(const Range&) const = default;
  };
  static Range Shown(const TFWykres& w) {
    return {w.AxisCzas->min(), w.AxisCzas->max(), w.AxisTemperatura->min(),
            w.AxisTemperatura->max()};
  }

  THistoryData* data = nullptr;
};

TEST_F(HistoryDataTest, ChartOfADownloadDrawsItsReadingsAndAlarmsInPaneColours) {
  SetRecords(MakeSimHistory(600, 11));
  const auto records = Records();
  LogIn();
  Download();

  TTemperatureChart* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  const TFWykres& w = chart->Window();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), "Wykres temperatury");
  EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();

  const QLineSeries* line = Line(w);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->name(), "Temperatura");
  // The line holds one point per record with code 4, 11, 12 or 13.
  EXPECT_EQ(line->count(), CountCodes(records, {4, 11, 12, 13}));
  // Every kind of alarm that occurs has its series, named and coloured as
  // the pane shows its lines.
  std::map<int, int> byCode;
  for (const QScatterSeries* s : Markers(w)) {
    int code = -1;
    // Maps each marker series back to its code by matching the trimmed event text for codes 7 to
    // 13; a name that matches none fails the test.
    for (int c = 7; c <= 13; ++c) {
      if (EventText::TextOf(c).trimmed() == s->name())
        code = c;
    }
    ASSERT_NE(code, -1) << s->name().toStdString();
    EXPECT_EQ(s->color(), EventText::ColourOf(code)) << code;
    byCode[code] = int(s->count());
  }
  // byCode yields 0 for codes with no series, so a code absent from the history must also have no
  // records.
  for (const int code : {7, 8, 9, 10, 11, 12, 13})
    EXPECT_EQ(byCode[code], CountCodes(records, {code})) << code;
  EXPECT_GT(byCode[11], 0) << "the history has high alarms";

  // Local date-time across the whole history; every reading in view.
  const auto first = std::find_if(records.begin(), records.end(),
                                  [](const auto& r) { return tq7sim::SimEventCodeOf(r) == 4; });
  // Rebuilds the first reading's timestamp from its bytes: year is 2000 plus byte 0, month is the
  // low nibble of byte 1, then day, hour, minute and second.
  const QDateTime start(QDate(2000 + (*first)[0], (*first)[1] & 0x0F, (*first)[2]),
                        QTime((*first)[3], (*first)[4], (*first)[5]));
  EXPECT_LE(w.AxisCzas->min(), double(start.toMSecsSinceEpoch()));
  // The time axis is labelled at local midnights inside the range.
  const QStringList ticks = w.AxisCzas->categoriesLabels();
  EXPECT_GE(ticks.size(), 3);
  for (const QString& tick : ticks) {
    // Each tick label is read as a local date at midnight. Its category must end exactly at that
    // instant and lie inside the axis range.
    const QDateTime at = QDateTime(QDate::fromString(tick, "yyyy-MM-dd"), QTime(0, 0));
    ASSERT_TRUE(at.isValid()) << tick.toStdString();
    EXPECT_EQ(w.AxisCzas->endValue(tick), double(at.toMSecsSinceEpoch()));
    EXPECT_GE(w.AxisCzas->endValue(tick), w.AxisCzas->min());
    EXPECT_LE(w.AxisCzas->endValue(tick), w.AxisCzas->max());
  }
  const auto points = line->points();
  const auto [coldest, warmest] = std::minmax_element(
      points.begin(), points.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
  EXPECT_LE(w.AxisTemperatura->min(), coldest->y());
  EXPECT_GE(w.AxisTemperatura->max(), warmest->y());
  EXPECT_TRUE(w.LabelStatus->text().endsWith("pominięto 0 zdarzeń bez daty"))
      << w.LabelStatus->text().toStdString();
}

TEST_F(HistoryDataTest, RecordsWithoutADateAreLeftOutAndCounted) {
  // Four records carry impossible stamps and must be skipped: months 13, 0 and 15, and hour 61.
  // That leaves two dated code-4 readings on the line and no markers, because both alarm records
  // (codes 7 and 11) are among the undated ones. The dated code-5 record is not counted as
  // skipped.
  SetRecords({Record(5, 7, 0), Record(4, 8, 0, 5, 1), Record(4, 9, 0, 5, 9, 13),
              Record(7, 9, 30, 0, 0, 0), Record(4, 10, 0, 6, 2), Record(4, 11, 0, 7, 0, 15),
              Record(11, 61, 0, 9, 4)});
  LogIn();
  Download();
  const TTemperatureChart* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(Line(chart->Window())->count(), 2);
  EXPECT_TRUE(Markers(chart->Window()).empty());
  EXPECT_TRUE(chart->Window().LabelStatus->text().endsWith("pominięto 4 zdarzenia bez daty"))
      << chart->Window().LabelStatus->text().toStdString();
}

// The picture is the chart as shown at twice its pixels; PDF and print go
// through the same drawing.
TEST_F(HistoryDataTest, SavesThePictureAsPngOrPdfAndPrints) {
  SetRecords(MakeSimHistory(300, 4));
  LogIn();
  Download();
  TTemperatureChart* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  const QSize shown = chart->Window().ChartView->viewport()->size();
  ASSERT_FALSE(shown.isEmpty());

  QTemporaryDir folder;
  // An older wykres.png already exists, so the first save must overwrite it.
  ASSERT_TRUE(WriteAll(folder.filePath("wykres.png"), "older picture"));
  // Typed without extension: a picture.
  prompts.fileAnswers = {folder.filePath("wykres"), folder.filePath("wykres.pdf")};
  chart->Window().ButtonZapisz->click();
  chart->Window().ButtonZapisz->click();
  // The logged dialog shows the filters, the default suffix and the start folder, which is the
  // home directory.
  const QString filters = "Obraz PNG (*.png);Dokument PDF (*.pdf) .png in " + QDir::homePath();
  EXPECT_EQ(prompts.dialogs, QStringList({"save: " + filters, "save: " + filters}));
  EXPECT_EQ(prompts.shown,
            QStringList({"information: Zapisano wykres", "information: Zapisano wykres"}));
  // Only the two named files exist; no file was written under the bare name.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"wykres.pdf", "wykres.png"}));

  const QImage picture(folder.filePath("wykres.png"));
  ASSERT_FALSE(picture.isNull());
  // The PNG is the viewport size multiplied by PictureScale.
  EXPECT_EQ(picture.size(), shown * TTemperatureChart::PictureScale);
  // The line and the red alarm markers are on it.
  int grey = 0, red = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      // Counts pixels within 11 of (70, 70, 70), taken as the line's grey, and strongly red
      // pixels, taken as alarm markers; 500 and 50 are the minimum counts accepted.
      grey += std::abs(c.red() - 70) < 12 && std::abs(c.green() - 70) < 12 &&
              std::abs(c.blue() - 70) < 12;
      red += c.red() > 220 && c.green() < 40 && c.blue() < 40;
    }
  }
  EXPECT_GT(grey, 500);
  EXPECT_GT(red, 50);

  const QString pdfInfo = PdfInfo(folder.filePath("wykres.pdf"));
  EXPECT_TRUE(pdfInfo.contains(QRegularExpression("Title:\\s+Wykres temperatury TQ7\n")))
      << pdfInfo.toStdString();
  EXPECT_TRUE(pdfInfo.contains(QRegularExpression("Pages:\\s+1\n")));
  // 842 × 595 points is A4 landscape; the pattern accepts a width of 841 or 842 with any decimals.
  EXPECT_TRUE(pdfInfo.contains(QRegularExpression("Page size:\\s+84[12][.0-9]* x 595[.0-9]* pts")))
      << "A4 landscape: " << pdfInfo.toStdString();

  // With printToPdf set, the printer dialog prints into this file, so its metadata can be checked
  // like the saved PDF.
  prompts.printToPdf = folder.filePath("wydruk.pdf");
  chart->Window().ButtonDrukuj->click();
  EXPECT_EQ(prompts.dialogs.last(), "printer");
  const QString printInfo = PdfInfo(prompts.printToPdf);
  EXPECT_TRUE(printInfo.contains(QRegularExpression("Title:\\s+Wykres temperatury TQ7\n")))
      << printInfo.toStdString();
  // Printing adds no message: only the two save confirmations have been shown.
  EXPECT_EQ(prompts.shown.size(), 2);
}

TEST_F(HistoryDataTest, ChartSaveFailureSaysBladZapisuAndKeepsTheOlderFile) {
  SetRecords(MakeSimHistory(100, 4));
  LogIn();
  Download();
  TTemperatureChart* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  QTemporaryDir folder;
  const QString older = folder.filePath("wykres.png");
  ASSERT_TRUE(WriteAll(older, "older picture"));
  // The subfolder brak does not exist, so this save fails.
  prompts.fileAnswers = {folder.filePath("brak/wykres.png")};
  chart->Window().ButtonZapisz->click();
  {
    // The limit lasts only for this block. Both saves made while it is in scope are expected to
    // fail: the overwrite of the older PNG and the new PDF.
    const FileSizeLimit limit(256);
    prompts.fileAnswers = {older, folder.filePath("wykres.pdf")};
    chart->Window().ButtonZapisz->click();
    chart->Window().ButtonZapisz->click();
  }
  // Cancelled: nothing to say.
  chart->Window().ButtonZapisz->click();
  EXPECT_EQ(prompts.shown,
            QStringList({"error: Błąd zapisu", "error: Błąd zapisu", "error: Błąd zapisu"}));
  // The failed overwrite left the older file's bytes untouched, and no partial PDF remains.
  EXPECT_EQ(ReadAll(older), "older picture");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"wykres.png"}));
}

TEST_F(HistoryDataTest, WheelAndRubberBandZoomAndCalyZakresUndoesIt) {
  SetRecords(MakeSimHistory(400, 5));
  LogIn();
  Download();
  TTemperatureChart* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  const TFWykres& w = chart->Window();
  const Range whole = Shown(w);
  QWidget* viewport = w.ChartView->viewport();
  const QRectF plot = w.Chart->plotArea();
  // Maps the plot area's centre from chart coordinates through the scene to viewport coordinates,
  // so the pointer sits at the middle of the plot.
  const QPoint middle = w.ChartView->mapFromScene(w.Chart->mapToScene(plot.center()));

  // Two notches away: the time axis narrows around the pointer, the
  // temperature axis stays.
  QWheelEvent wheel(middle, viewport->mapToGlobal(middle), QPoint(), QPoint(0, 240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(viewport, &wheel);
  const Range wheeled = Shown(w);
  const double span = whole.to - whole.from;
  // An angle delta of 240 is two notches of 120. The expected span is the whole span / 1.5625,
  // that is 1.25 × 1.25. Because the pointer is at the centre, the midpoint stays put.
  EXPECT_NEAR(wheeled.to - wheeled.from, span / 1.5625, span * 0.01);
  EXPECT_NEAR((wheeled.from + wheeled.to) / 2, (whole.from + whole.to) / 2, span * 0.01);
  EXPECT_EQ(wheeled.low, whole.low);
  EXPECT_EQ(wheeled.high, whole.high);

  // A rectangle drawn with the left button: both axes narrow.
  const QPoint corner = middle - QPoint(plot.width() / 4, plot.height() / 4);
  QTest::mousePress(viewport, Qt::LeftButton, {}, corner);
  // A move with the left button held between press and release is what draws the band.
  QMouseEvent drag(QEvent::MouseMove, middle, viewport->mapToGlobal(middle), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &drag);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, middle);
  const Range banded = Shown(w);
  EXPECT_LT(banded.to - banded.from, (wheeled.to - wheeled.from) / 3);
  EXPECT_LT(banded.high - banded.low, (whole.high - whole.low) / 3);

  w.ButtonCalosc->click();
  EXPECT_EQ(Shown(w), whole);

  // Far out, beyond any date a recorder can stamp, and back.
  for (int notch = 0; notch < 250; ++notch) {
    QWheelEvent out(middle, viewport->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &out);
  }
  EXPECT_GT(Shown(w).to - Shown(w).from, 1e6 * span);
  w.ButtonCalosc->click();
  EXPECT_EQ(Shown(w), whole);
}

// The chart is a window of its own: opening it returns at once, a running
// download goes on, and asking again redraws the same window.
TEST_F(HistoryDataTest, ChartOpensDuringADownloadWithoutHoldingItUp) {
  // A long history, so the download is still running when the chart opens.
  SetRecords(MakeSimHistory(4095, 6));
  const auto records = Records();
  LogIn();
  TTemperatureChart* early = nullptr;
  int drawnEarly = 0;
  // Once more than 300 records have landed, opens the chart and notes how many points it had at
  // that moment; -1 means no chart came back.
  WhenSeen open([this] { return RecordsLanded() > 300; },
                [&] {
                  early = OpenChart();
                  drawnEarly = early != nullptr ? int(Line(early->Window())->count()) : -1;
                });
  Download();
  ASSERT_TRUE(open.acted);
  ASSERT_NE(early, nullptr);
  EXPECT_GT(drawnEarly, 0);
  // Fewer than half the points were drawn when the chart opened, so it opened without waiting for
  // the download to end.
  EXPECT_LT(drawnEarly, CountCodes(records, {4, 11, 12, 13}) / 2);
  // The pane ended with the header, one line per record and one final line, so the download went
  // on to its end.
  EXPECT_EQ(PaneLines().size(), kHeaderLines + int(LinesOf(records).size()) + 1);

  // Asking again returns the same chart, now redrawn with every point, and there is still only one
  // TFWykres.
  EXPECT_EQ(OpenChart(), early);
  EXPECT_EQ(Line(early->Window())->count(), CountCodes(records, {4, 11, 12, 13}));
  EXPECT_EQ(window->findChildren<TFWykres*>().size(), 1);

  // Closed, it is gone; the next one is new.
  early->Window().close();
  // Closing destroys the window; once it is gone, data no longer holds a chart.
  EXPECT_TRUE(WaitUntil([this] { return window->findChildren<TFWykres*>().isEmpty(); }));
  EXPECT_EQ(data->Chart(), nullptr);
  ASSERT_NE(OpenChart(), nullptr);
}

// Only the records go out, the service trace's lines never; one line a
// record the pane shows.
TEST_F(HistoryDataTest, CsvExportWritesTheDownloadedRecordsWithoutTheTrace) {
  SetRecords(MakeSimHistory(80, 2));
  // Wraps each simulated record as an EventRecord so the file can be compared byte for byte with
  // HistoryCsv::Bytes.
  std::vector<EventRecord> records;
  for (const auto& r : Records())
    records.push_back(EventRecord{r});
  LogIn();
  // The service box is on during the download, so the pane also gets TX/RX trace lines that the
  // export must leave out.
  window->ui.BoxSerwis->setChecked(true);
  Download();
  window->ui.BoxSerwis->setChecked(false);
  // Confirms the trace really is in the pane; otherwise the absence checks below would prove
  // nothing.
  ASSERT_TRUE(window->ui.trm->toPlainText().contains("TX: "));

  QTemporaryDir folder;
  ASSERT_TRUE(WriteAll(folder.filePath("historia.csv"), "older"));
  prompts.fileAnswers = {folder.filePath("historia")};
  window->ui.EksportCSV1->trigger();
  EXPECT_EQ(prompts.dialogs, QStringList({"save: Plik CSV (*.csv) .csv in " + QDir::homePath()}));
  EXPECT_EQ(prompts.shown, QStringList({"information: Zapisano plik CSV"}));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"historia.csv"}));
  const QByteArray csv = ReadAll(folder.filePath("historia.csv"));
  EXPECT_EQ(csv, HistoryCsv::Bytes(records));
  // CRLF count is one more than the number of the pane's record lines.
  EXPECT_EQ(csv.count("\r\n"), 1 + int(LinesOf(Records()).size()));
  EXPECT_FALSE(csv.contains("TX:"));
  EXPECT_FALSE(csv.contains("RX:"));
}

TEST_F(HistoryDataTest, CsvExportFailureOrCancelKeepsTheOlderFile) {
  SetRecords(MakeSimHistory(200, 2));
  LogIn();
  Download();
  QTemporaryDir folder;
  const QString older = folder.filePath("historia.csv");
  ASSERT_TRUE(WriteAll(older, "older"));
  // A path in a missing folder makes the first export fail.
  prompts.fileAnswers = {folder.filePath("brak/historia.csv")};
  window->ui.EksportCSV1->trigger();
  {
    // While this limit is in scope, the overwrite of the older file is expected to fail.
    const FileSizeLimit limit(64);
    prompts.fileAnswers = {older};
    window->ui.EksportCSV1->trigger();
  }
  window->ui.EksportCSV1->trigger();  // cancelled
  // Three dialogs but only two errors: the cancelled third export shows nothing.
  EXPECT_EQ(prompts.dialogs.size(), 3);
  EXPECT_EQ(prompts.shown, QStringList({"error: Błąd zapisu", "error: Błąd zapisu"}));
  EXPECT_EQ(ReadAll(older), "older");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"historia.csv"}));
}

// The records follow the pane: CLR and a new download empty them, a record
// that arrives outside a download joins them.
TEST_F(HistoryDataTest, RecordsFollowThePane) {
  SetRecords(MakeSimHistory(50, 1));
  LogIn();
  Download();
  // CLR empties the records, so both the chart and the export answer with a message and open no
  // file dialog.
  window->ui.ButtonCLR->click();
  EXPECT_EQ(OpenChart(), nullptr);
  window->ui.EksportCSV1->trigger();
  EXPECT_EQ(prompts.shown,
            QStringList({"information: Brak zdarzeń do pokazania: najpierw pobierz historię",
                         "information: Brak zdarzeń do eksportu: najpierw pobierz historię"}));
  EXPECT_TRUE(prompts.dialogs.isEmpty());

  const SimEventRecord lone = Record(11, 14, 30, 9, 5);
  // Feeds one raw 8-byte record as if it had arrived outside a download. Whole 9 and fraction 5
  // give 9.5 degrees on the line.
  events->EventRecordReceived(QByteArray(reinterpret_cast<const char*>(lone.data()), 8));
  const TTemperatureChart* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(Line(chart->Window())->count(), 1);
  EXPECT_EQ(Line(chart->Window())->at(0).y(), 9.5);

  const std::vector<SimEventRecord> second{Record(4, 10, 0, 4, 2), Record(7, 10, 30)};
  // A new download replaces all earlier records, including the lone one, so the CSV holds just
  // these two.
  SetRecords(second);
  Download();
  QTemporaryDir folder;
  prompts.fileAnswers = {folder.filePath("h.csv")};
  window->ui.EksportCSV1->trigger();
  EXPECT_EQ(ReadAll(folder.filePath("h.csv")),
            HistoryCsv::Bytes(std::vector{EventRecord{second[0]}, EventRecord{second[1]}}));
}

}  // namespace
