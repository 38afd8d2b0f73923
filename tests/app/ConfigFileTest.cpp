// Saving the configuration to a file and loading it back, on real files.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <sys/stat.h>

#include <map>

#include "ConfigWindowFixture.h"
#include "config/ConfigFileCheck.h"
#include "config/ConfigFileImage.h"
#include "support/FileBytes.h"
#include "support/FrameBytes.h"
#include "support/ReadOnlyFolder.h"

namespace {

// Every configuration control's text, state and colour, to see that nothing changed.
QStringList Snapshot(const TConfigController& config, QWidget* root) {
  QStringList out;
  // Only widgets the controller knows by object name are recorded, each as
  // name|state|colour|enabled. Line edits give their text, boxes x or -, and combos index plus
  // text.
  for (QWidget* w : root->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (config.Controls().Control(name.toStdString()) == nullptr)
      continue;
    QString state;
    if (auto* e = qobject_cast<QLineEdit*>(w))
      state = e->text();
    else if (auto* b = qobject_cast<QCheckBox*>(w))
      state = b->isChecked() ? "x" : "-";
    else if (auto* c = qobject_cast<QComboBox*>(w))
      state = QString::number(c->currentIndex()) + c->currentText();
    out << name + "|" + state + "|" + Colour(w).name() + "|" + QString::number(w->isEnabled());
  }
  return out;
}

// Save and Load queue the path as the scripted answer to the file dialog, then press the button or
// trigger the action that opens it. The answer must be queued first.
class ConfigFileTest : public ConfigWindow {
 protected:
  QTemporaryDir folder;
  QString PathOf(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
  void Save(const QString& path) {
    prompts.fileAnswers.push_back(path);
    window->ui.SpeedButton1->click();
  }
  void Load(const QString& path) {
    prompts.fileAnswers.push_back(path);
    window->ui.Odczyt1->trigger();
  }
};

TEST_F(ConfigFileTest, SaveWritesTheImageReadableByItsOwnerOnly) {
  TypeKeys(Field("Edit_Tel2"), "+48123");
  Box("BoxOut1NC")->setChecked(true);
  Box("BoxPotw")->setChecked(true);
  const QString path = PathOf("konfig.ncf");
  Save(path);
  EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();
  EXPECT_EQ(prompts.dialogs,
            QStringList({"save: Plik konfiguracji TQ-7 (*.ncf) .tcf in " + QDir::homePath()}));
  const QByteArray file = ReadAll(path);
  EXPECT_EQ(file, BuildConfigFileImage(Config().Controls().CollectFile()));
  EXPECT_EQ(file.size(), 57 + 4 + 4 + 12 + 6 + 2 + 1);  // the texts the window starts with
  EXPECT_EQ(file.first(3), "tcf");
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
  // Mode 0600: read and write for the owner, nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // Only the saved file remains in the folder, with no temporary copy beside it.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"konfig.ncf"}));

  // The option boxes in the file's own byte, then loaded back exactly.
  Box("BoxOut1NC")->setChecked(false);
  Box("BoxPotw")->setChecked(false);
  // BoxAutoTest is ticked before loading and must come back clear, so loading sets every box
  // rather than only ticking them.
  Box("BoxAutoTest")->setChecked(true);
  Load(path);
  EXPECT_TRUE(Box("BoxOut1NC")->isChecked());
  EXPECT_TRUE(Box("BoxPotw")->isChecked());
  for (const char* name : {"BoxAutoTest", "BoxOut2NC", "BoxOut1Mono", "BoxOut2Mono"})
    EXPECT_FALSE(Box(name)->isChecked()) << name;

  // Cancelled: nothing written, nothing shown.
  prompts.shown.clear();
  // No answer is queued, so the dialog is cancelled.
  window->ui.Zapis1->trigger();
  EXPECT_TRUE(prompts.shown.isEmpty());
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(ConfigFileTest, FailedSaveIsShownAndLeavesTheOlderFile) {
  const QString path = PathOf("stary.ncf");
  ASSERT_TRUE(WriteAll(path, "older file"));
  {
    // The block limits the read-only state to the first save. Leaving it makes the folder writable
    // again for the retry.
    ReadOnlyFolder readOnly(folder.path());
    Save(path);
  }
  ASSERT_EQ(prompts.shown.size(), 1) << prompts.shown.join('|').toStdString();
  EXPECT_TRUE(prompts.shown[0].startsWith("error: Cannot create file \"" + path + "\". "))
      << prompts.shown[0].toStdString();
  EXPECT_EQ(ReadAll(path), "older file");
  // Hidden files are included, so a leftover temporary file would show.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"stary.ncf"}));

  // Allowed again, the same save replaces it.
  prompts.shown.clear();
  Save(path);
  EXPECT_TRUE(prompts.shown.isEmpty());
  EXPECT_TRUE(ReadAll(path).startsWith("tcf"));
}

// An empty Out2Czas fails the integer check before any file dialog opens. The messages end with
// the port message, and no file appears.
TEST_F(ConfigFileTest, NumberFieldWithoutANumberStopsTheSaveBeforeTheDialog) {
  Field("Out2Czas")->setText("");
  Save(PathOf("x.ncf"));
  EXPECT_TRUE(prompts.dialogs.isEmpty());
  EXPECT_EQ(prompts.shown, QStringList({"error: '' is not a valid integer value", "beep",
                                        "message: Port COM niedostępny"}));
  EXPECT_FALSE(QFile::exists(PathOf("x.ncf")));
}

// Builds a file from the window's own content with values changed across texts, options, matrix,
// temperature and password, writes it, then loads it.
TEST_F(ConfigFileTest, LoadMarksWhatItChangesAndSaysSo) {
  ConfigFileContent c = Config().Controls().CollectFile();
  ConfigValues& v = c.values;
  // Texts are indexed by the parameter index of their read type, not by the type number.
  v.texts[std::size_t(FindReadType(10)->Index())] = "+48123";
  v.texts[std::size_t(FindReadType(6)->Index())] = "+48601000310";
  v.texts[std::size_t(FindReadType(56)->Index())] = QString::fromUtf16(u"Gorąco");
  v.options.boxes[kBoxPotw] = true;
  v.options.boxes[kBoxOut2Mono] = true;
  v.options.out1Condition = 2;
  v.options.testPeriod = "12";
  v.matrix[1][1][3] = true;
  v.temperature = {125, 136, 130, "60"};
  c.password = "2468";
  const QString path = PathOf("plik.tcf");
  ASSERT_TRUE(WriteAll(path, BuildConfigFileImage(c)));

  Load(path);
  EXPECT_EQ(prompts.dialogs,
            QStringList({"open: Plik konfiguracji TQ-7 (*.ncf *.tcf) in " + QDir::homePath()}));
  EXPECT_EQ(prompts.shown, QStringList({"beep", "information: Odczytano plik konfiguracji"}));
  EXPECT_EQ(Field("Edit_Tel2")->text(), "+48123");
  EXPECT_EQ(Combo("Combo_operator")->currentText(), "PLUS");
  EXPECT_EQ(Field("Edit_T1a")->text(), QString::fromUtf16(u"Gorąco"));
  EXPECT_EQ(window->ui.Edit_haslo->text(), "2468");
  EXPECT_TRUE(Field("EditPotw")->isEnabled());
  EXPECT_EQ(Combo("ComboOut1")->currentText(), "T MAX");
  EXPECT_EQ(Field("Edit_T1Min")->text(), "-3");
  EXPECT_EQ(Field("Edit_T1Korekta")->text(), "-0,50");
  // Marked: what changed through its change handling.
  for (const char* name : {"Edit_Tel2", "Edit_operator", "Edit_T1a", "BoxPotw", "IleTest",
                           "BoxIN2S4", "Edit_T1Min", "Edit_T1Korekta"})
    EXPECT_EQ(Colour(Control(name)), kRed) << name;
  // Not marked: what did not change, the combo boxes and the output boxes.
  for (const char* name : {"Edit_Tel1", "Edit_pin", "Edit_T1Max", "TempZapisz", "ComboOut1",
                           "BoxOut2Mono", "BoxIN2S3"})
    EXPECT_NE(Colour(Control(name)), kRed) << name;
  // Nothing went to the device.
  EXPECT_EQ(sim.WithDevice([](tq7sim::SimDevice& d) { return d.ReceivedTotal(); }), 0u);
}

// Each faulty file is loaded in turn, and the snapshot must match the one taken before. Format
// faults show one error, and checksum faults a beep and then the error.
TEST_F(ConfigFileTest, FaultyFilesLeaveTheWindowAsItWas) {
  const QString format = "error: Zly format pliku";
  const QString crc = "error: Bląd CRC pliku konfiguracji";
  const QByteArray good = BuildConfigFileImage(Config().Controls().CollectFile());
  // Appends the XOR of the body as the last byte, so format faults pass the checksum and are
  // caught as format errors.
  const auto signedFile = [](QByteArray body) { return body + char(XorOf(body)); };
  QByteArray changed = good;
  // Flipping one bit of byte 10 leaves the checksum stale.
  changed[10] = char(changed[10] ^ 1);
  // chopped(1) drops the checksum. The byte at 3 is set past the data, and signedFile signs the
  // result again.
  QByteArray longPassword = good.chopped(1);
  longPassword[3] = char(100);  // past the end of the data
  const struct {
    const char* name;
    QByteArray file;
    QStringList shown;
  } cases[] = {
      {"upperCaseSignature", signedFile("TCF" + good.mid(3).chopped(1)), {format}},
      {"firmwareSignature", signedFile("nfr" + good.mid(3).chopped(1)), {format}},
      {"oneByteChanged", changed, {"beep", crc}},
      {"checksumByte", good.chopped(1) + char(good.back() ^ 0x80), {"beep", crc}},
      {"lengthPastTheData", signedFile(longPassword), {format}},
      {"fourBytes", "tcf\0", {format}},
      {"empty", "", {format}},
      {"tooLong", signedFile("tcf" + QByteArray(65533, '\0')), {format}},
  };
  // Typing makes a mark that a failed load must keep.
  TypeKeys(Field("Edit_Tel4"), "77");
  const QStringList before = Snapshot(Config(), window.get());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prompts.shown.clear();
    const QString path = PathOf("zly.ncf");
    ASSERT_TRUE(WriteAll(path, c.file));
    Load(path);
    EXPECT_EQ(prompts.shown, c.shown);
    EXPECT_EQ(Snapshot(Config(), window.get()), before);
  }
  prompts.shown.clear();
  // A missing file is reported by the open error alone.
  Load(PathOf("nie-ma.ncf"));
  ASSERT_EQ(prompts.shown.size(), 1);
  EXPECT_TRUE(prompts.shown[0].startsWith("error: Cannot open file \""))
      << prompts.shown[0].toStdString();
  // Cancelled: nothing at all.
  prompts.shown.clear();
  // With no answer queued, the open dialog is cancelled.
  window->ui.SpeedButton2->click();
  EXPECT_TRUE(prompts.shown.isEmpty());
}

// Device, window, file, a fresh window, another device: the same 31 values.
TEST_F(ConfigFileTest, RoundTripKeepsEveryParameterByteForByte) {
  const std::map<std::uint8_t, tq7sim::Bytes> device{
      {4, {'1', '3', '5', '7'}},
      {6, {'+', '4', '8', '6', '0', '2', '9', '5', '1', '1', '1', '1'}},
      {8, {'+', '1'}},
      {22, {'+', '8', '8'}},
      {24, {'W', 'y', 0xB3, '.'}},
      {34, {'O', 'F', 'F'}},
      {38, {0xA3, 'A', 0xA5}},
      {40, {0x6B, 99, 0, 1, 99, 1, 3, 0}},
      {42, {1, 2, 4, 8, 16, 32, 64, 128, 0xFF, 0x55}},
      {44, {'O', 'K', '!'}},
      {46, {'t', 'e', 's', 't'}},
      {60, {'Z', 'i', 'm', 'n', 'o', ' ', 0x9C, 'n', 'i', 'e', 'g'}},
      {62, {0, 255, 255, 1}},
      {64, {'?', '?'}},
  };
  // Values are stored in the fixture's simulated device. Icon_get reads them into the window, and
  // SpeedButton1 saves them to the file.
  for (const auto& [type, value] : device)
    Store(type, value);
  ConnectAndLogIn();
  window->ui.Icon_get->click();
  ASSERT_TRUE(prompts.shown.isEmpty());
  const QString path = PathOf("kopia");
  prompts.fileAnswers.push_back(path);
  window->ui.SpeedButton1->click();
  ASSERT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();

  // A second simulator on its own pty. The fresh window lists only that port, loads the file,
  // connects and writes with Icon_put.
  tq7sim::SimPtyServer other;
  ScriptedPrompts otherPrompts;
  TMain fresh(otherPrompts, time, [&] {
    return QList<PortDiscovery::PortInfo>{{QString::fromStdString(other.SlavePath()), "tq7sim-2"}};
  });
  fresh.show();
  otherPrompts.fileAnswers.push_back(path);
  fresh.ui.SpeedButton2->click();
  fresh.ui.Button_polacz->click();
  ASSERT_EQ(fresh.ui.Edit_logon->text(), "ZALOGOWANY");
  fresh.ui.Icon_put->click();
  EXPECT_EQ(otherPrompts.shown, QStringList({"beep", "information: Odczytano plik konfiguracji"}));
  // Types 4 to 64 in steps of two make 31 values, each compared with what the first device held.
  for (std::uint8_t type = 4; type <= 64; type += 2) {
    EXPECT_EQ(other.WithDevice([&](tq7sim::SimDevice& d) { return d.Config().Value(type); }),
              Stored(type))
        << int(type);
  }
  fresh.close();
}

}  // namespace
