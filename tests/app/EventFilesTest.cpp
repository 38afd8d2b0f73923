#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include "EventRegisterFixture.h"
#include "app/TEventPane.h"
#include "link/Cp1250.h"
#include "sim/SimEventHistory.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

namespace {

using tq7sim::MakeSimHistory;

using EventFilesTest = RegisterOnSimulator;

// Runs one of the PDF tools; its standard output, or nothing when it failed.
QByteArray RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString()
                  << " failed: " << process.readAllStandardError().toStdString()
                  << " (poppler-utils is installed by scripts/setup)";
    return {};
  }
  return process.readAllStandardOutput();
}

// Lines with their blanks run together, empty ones left out: what a text
// extractor gives back of the printed page does not keep every blank.
QStringList Words(const QStringList& lines) {
  QStringList out;
  for (const QString& line : lines) {
    QString simple = line;
    simple.remove(QLatin1Char('\f'));
    simple = simple.simplified();
    if (!simple.isEmpty())
      out << simple;
  }
  return out;
}

TEST_F(EventFilesTest, SaveWritesThePaneAsWindowsTextWithItsTrace) {
  SetRecords(MakeSimHistory(30, 2));
  LogIn();
  window->ui.BoxSerwis->setChecked(true);
  Download();
  window->ui.BoxSerwis->setChecked(false);
  const QString pane = window->ui.trm->toPlainText();
  ASSERT_TRUE(pane.contains("TX: 82 93 1 104 24 "));

  QTemporaryDir folder;
  ASSERT_TRUE(WriteAll(folder.filePath("historia.txt"), "older history"));
  // Typed without extension.
  prompts.fileAnswers = {folder.filePath("historia")};
  window->ui.ButtonZapisz->click();
  EXPECT_EQ(prompts.dialogs, QStringList({"save: *.txt .txt in " + QDir::homePath()}));
  EXPECT_EQ(prompts.shown, QStringList({"information: Zapisano plik historii"}));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"historia.txt"}));

  const QByteArray bytes = ReadAll(folder.filePath("historia.txt"));
  EXPECT_TRUE(
      bytes.contains(" 30 zdarze\xF1 w pami\xEA"
                     "ci\r\n"));
  EXPECT_FALSE(bytes.endsWith("\n"));
  EXPECT_EQ(bytes.count("\r\n"), pane.count('\n'));
  EXPECT_EQ(bytes.count('\n'), pane.count('\n')) << "no line end without its CR";
  EXPECT_EQ(Cp1250::Decode(bytes).replace("\r\n", "\n"), pane);
}

TEST_F(EventFilesTest, SaveCancelledSaysSoAndWritesNothing) {
  window->EventPane()->Append("linia", Qt::black);
  LogIn();
  window->ui.ButtonZapisz->click();
  EXPECT_EQ(prompts.dialogs.size(), 1);
  EXPECT_EQ(prompts.shown, QStringList({"error: Nie zapisano"}));
}

// One save dialog serves both kinds of file: after a history save, the
// configuration save shows the bare pattern; the open dialog is untouched.
TEST_F(EventFilesTest, HistorySaveLeavesTheSharedDialogWithTheBarePattern) {
  const QString home = QDir::homePath();
  window->ui.SpeedButton1->click();
  window->ui.ButtonZapisz->setEnabled(true);
  window->ui.ButtonZapisz->click();
  window->ui.SpeedButton1->click();
  window->ui.SpeedButton2->click();
  EXPECT_EQ(prompts.dialogs,
            QStringList({"save: Plik konfiguracji TQ-7 (*.ncf) .tcf in " + home,
                         "save: *.txt .txt in " + home, "save: *.ncf .tcf in " + home,
                         "open: Plik konfiguracji TQ-7 (*.ncf *.tcf) in " + home}));
}

// Neither a file that cannot be created nor one that cannot be written
// whole harms an older file of that name.
TEST_F(EventFilesTest, SaveFailuresSayBladZapisuAndKeepTheOlderFile) {
  LogIn();
  for (int i = 0; i < 20; ++i)
    window->EventPane()->Append(" 2024-03-05  14:07:09  Brak 230V ", Qt::red);
  QTemporaryDir folder;
  const QString older = folder.filePath("historia.txt");
  ASSERT_TRUE(WriteAll(older, "older history"));

  prompts.fileAnswers = {folder.filePath("missing/historia.txt")};
  window->ui.ButtonZapisz->click();
  {
    const FileSizeLimit limit(64);
    prompts.fileAnswers = {older};
    window->ui.ButtonZapisz->click();
  }
  EXPECT_EQ(prompts.shown, QStringList({"error: Błąd zapisu", "error: Błąd zapisu"}));
  EXPECT_EQ(ReadAll(older), "older history");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"historia.txt"}));
}

TEST_F(EventFilesTest, PrintsTheWholePaneInColourPageAfterPage) {
  auto records = MakeSimHistory(300, 4);
  records[3] = {24, 0x73, 5, 14, 7, 9, 0, 0};  // "Brak 230V", red
  records[4] = {24, 0x83, 5, 14, 9, 9, 0, 0};  // "Jest 230V", dark green
  SetRecords(records);
  LogIn();
  Download();

  QTemporaryDir folder;
  const QString pdf = folder.filePath("wydruk.pdf");
  prompts.printToPdf = pdf;
  window->ui.Button1->click();
  EXPECT_EQ(prompts.dialogs, QStringList({"printer"}));
  EXPECT_TRUE(prompts.shown.isEmpty());

  const QString info = QString::fromUtf8(RunTool("pdfinfo", {pdf}));
  EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Wydruk historii TQ7\n")))
      << info.toStdString();
  const auto pages = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
  EXPECT_GT(pages, 1);

  // Nothing on the pages but the pane's text, all of it, in order.
  const QString text = QString::fromUtf8(RunTool("pdftotext", {"-layout", pdf, "-"}));
  EXPECT_EQ(Words(text.split('\n')), Words(PaneLines()));
  EXPECT_EQ(text.count('\f'), pages);

  // The first page shows the red and the green line in their colours.
  RunTool("pdftoppm", {"-r", "150", "-f", "1", "-l", "1", "-png", pdf, folder.filePath("page")});
  const QImage page(folder.filePath("page-1.png"));
  ASSERT_FALSE(page.isNull());
  int red = 0, green = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      red += c.red() > 200 && c.green() < 90 && c.blue() < 90;
      green += c.red() < 80 && c.green() > 90 && c.green() < 170 && c.blue() < 80;
    }
  }
  EXPECT_GT(red, 20);
  EXPECT_GT(green, 20);
}

TEST_F(EventFilesTest, PrintCancelledPrintsNothing) {
  window->EventPane()->Append("linia", Qt::black);
  window->ui.Button1->click();
  EXPECT_EQ(prompts.dialogs, QStringList({"printer"}));
  EXPECT_TRUE(prompts.shown.isEmpty());
}

}  // namespace
