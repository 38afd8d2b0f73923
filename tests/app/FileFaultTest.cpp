// Saves that cannot be written whole: the error is shown and an older file
// of that name stays as it was, byte for byte, with nothing left beside it.
// (A configuration file to a read-only folder and a history file to a full
// one are covered with the files' own tests.)
#include <QAction>
#include <QToolButton>

#include "FaultWindowFixture.h"

namespace {

using namespace fault_test;

enum class FolderFault { Full, ReadOnly };

struct FileCase {
  const char* name;
  const char* fileName;
  FolderFault fault;
  // Saves to the path the dialog answers with.
  void (*save)(TMain&);
  // What the save shows, failed and done.
  QString failed;
  QString saved;
};

void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.name;
}

class FileFaultTest : public FaultWindow, public testing::WithParamInterface<FileCase> {
 protected:
  QTemporaryDir folder;
};

TEST_P(FileFaultTest, ErrorShownAndTheOlderFileKept) {
  const FileCase& c = GetParam();
  SetRecords(HourlyReadings(40));
  ConnectAndLogIn();
  window->ui.ButtonPobierz->click();
  ASSERT_TRUE(WaitUntil([this] { return HistoryEnded(); }, 10000));

  const QString path = folder.filePath(QLatin1String(c.fileName));
  const QByteArray older("older file\r\n\x00\xFF", 14);
  ASSERT_TRUE(WriteAll(path, older));
  prompts.fileAnswers.push_back(path);
  if (c.fault == FolderFault::Full) {
    // Room for a few bytes only: the file is created, its bytes do not fit.
    const FileSizeLimit full(16);
    c.save(*window);
  } else {
    const ReadOnlyFolder readOnly(folder.path());
    c.save(*window);
  }
  EXPECT_EQ(ReadAll(path), older);
  ASSERT_EQ(prompts.shown.size(), 1) << prompts.shown.join('|').toStdString();
  EXPECT_TRUE(prompts.shown[0].startsWith(c.failed)) << prompts.shown[0].toStdString();
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList({QLatin1String(c.fileName)}));
  // The session goes on as it was.
  EXPECT_TRUE(window->Flags().LoggedIn);
  EXPECT_TRUE(window->Flags().PollEnabled);
  EXPECT_TRUE(window->ComPort()->Connected());

  // With room and rights again the same save replaces it.
  prompts.shown.clear();
  prompts.fileAnswers.push_back(path);
  c.save(*window);
  EXPECT_EQ(prompts.shown, c.saved.isEmpty() ? QStringList() : QStringList({c.saved}));
  EXPECT_NE(ReadAll(path), older);
  EXPECT_GT(ReadAll(path).size(), 16);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, FileFaultTest,
    testing::Values(FileCase{"configurationToAFullFolder", "stary.ncf", FolderFault::Full,
                             [](TMain& w) { w.ui.SpeedButton1->click(); },
                             QStringLiteral("error: Cannot write file \""), QString()},
                    FileCase{"historyToAReadOnlyFolder", "historia.txt", FolderFault::ReadOnly,
                             [](TMain& w) { w.ui.ButtonZapisz->click(); },
                             QStringLiteral("error: Błąd zapisu"),
                             QStringLiteral("information: Zapisano plik historii")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
