/*
 * Tests that the window follows ports appearing and vanishing in a watched folder. The fixture
 * builds a fake device folder in a temporary directory, a port lister that counts its own calls,
 * and a window started on both. Plug and Unplug create and delete files there, and Relisted waits
 * for the call count to grow. Comparing the count before and after a quiet stretch shows whether a
 * change was listed exactly once. Each test sets virtualPorts before Start, so the first listing
 * already holds them.
 */
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "WindowFixture.h"

namespace {

// A fake /dev: each file in the folder is a port named /dev/<file>; a
// simulator's link may stand beside them.
class PortFollowTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dev.isValid()); }

  // With no folders given, the window watches the temporary folder itself.
  void Start(QStringList folders = {}) {
    if (folders.isEmpty())
      folders << dev.path();
    window = std::make_unique<TMain>(
        prompts, time,
        [this] {
          // Counts every listing, so a test can tell one re-list from two.
          ++listings;
          QList<PortDiscovery::PortInfo> ports;
          for (const QString& name : QDir(dev.path()).entryList(QDir::Files, QDir::Name))
            ports.append({"/dev/" + name, "fake"});
          return ports + virtualPorts;
        },
        folders);
  }
  void Plug(const QString& name) {
    QFile file(dev.filePath(name));
    // Opening for writing creates the empty file; the assert fails the test if it cannot.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  void Unplug(const QString& name) { ASSERT_TRUE(QFile::remove(dev.filePath(name))); }
  // Waits until the list has been read again after a change; true when it
  // was within a second.
  bool Relisted(int before) {
    QElapsedTimer clock;
    clock.start();
    // The elapsed check also fails a wait that only succeeded after the one-second limit.
    return PumpUntil([&] { return listings > before; }, 1000) && clock.elapsed() < 1000;
  }
  QStringList Items() const {
    QStringList items;
    // Reads the combo box entries in their shown order.
    for (int i = 0; i < window->ui.ComCombo->count(); ++i)
      items << window->ui.ComCombo->itemText(i);
    return items;
  }

  QTemporaryDir dev;
  QList<PortDiscovery::PortInfo> virtualPorts;
  int listings = 0;
  ScriptedPrompts prompts;
  TimeSource time{10};
  std::unique_ptr<TMain> window;
};

TEST_F(PortFollowTest, PluggingAndPullingReListsOnceAndKeepsTheChoice) {
  Plug("ttyS0");
  Plug("ttyS1");
  Start();
  // Setting the index alone is not a pick; emitting activated makes the window apply the port as a
  // user's choice.
  window->ui.ComCombo->setCurrentIndex(1);
  emit window->ui.ComCombo->activated(1);
  ASSERT_EQ(window->ComPort()->Port(), "/dev/ttyS1");

  int before = listings;
  Plug("ttyUSB0");
  ASSERT_TRUE(Relisted(before));
  // Runs thirty SettleMs of events, so a second, late re-list would still show in the count.
  window->Time().RunEvents(TPortChooser::SettleMs * 3 * 10);
  EXPECT_EQ(listings, before + 1);
  // Items stay in name order, and the new port comes last.
  EXPECT_EQ(Items(), QStringList({"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0"}));
  // The earlier pick survives the re-list instead of falling back to the first entry.
  EXPECT_EQ(window->ui.ComCombo->currentText(), "/dev/ttyS1");
  EXPECT_EQ(window->ComPort()->Port(), "/dev/ttyS1");

  before = listings;
  Unplug("ttyUSB0");
  ASSERT_TRUE(Relisted(before));
  EXPECT_EQ(Items(), QStringList({"/dev/ttyS0", "/dev/ttyS1"}));
  EXPECT_EQ(window->ui.ComCombo->currentText(), "/dev/ttyS1");
  EXPECT_TRUE(window->ui.Button_polacz->isEnabled());
  EXPECT_TRUE(prompts.shown.isEmpty());
}

// A ports folder that is not there yet is awaited in the folder above it:
// a change there re-lists once and then all is quiet; the folder, once
// made, is watched itself.
TEST_F(PortFollowTest, FolderNotThereYetIsAwaitedAndThenWatched) {
  // Neither tq7 nor ports exists yet; dev is the nearest folder that does.
  const QString ports = dev.filePath("tq7/ports");
  Start({ports});
  int before = listings;
  // A file made in dev, above the missing folder, triggers one re-list.
  Plug("ttyS0");
  ASSERT_TRUE(Relisted(before));
  window->Time().RunEvents(TPortChooser::SettleMs * 3 * 10);
  EXPECT_EQ(listings, before + 1);

  // Once the folder exists, events run so the window can move its watch there before the next
  // file.
  ASSERT_TRUE(QDir().mkpath(ports));
  window->Time().RunEvents(TPortChooser::SettleMs * 3 * 10);
  before = listings;
  QFile link(ports + "/tq7sim");
  // The file lands in the new folder, which the lister never reads, so only the re-list shows that
  // the folder is now watched.
  ASSERT_TRUE(link.open(QIODevice::WriteOnly));
  EXPECT_TRUE(Relisted(before));
}

TEST_F(PortFollowTest, NewAdapterIsTakenWhenNoRealPortWasListed) {
  // Only a virtual port is listed at start, and it is chosen.
  virtualPorts = {{"/run/user/tq7/ports/tq7sim", "tq7sim"}};
  Start();
  ASSERT_EQ(window->ComPort()->Port(), "/run/user/tq7/ports/tq7sim");

  const int before = listings;
  Plug("ttyUSB0");
  ASSERT_TRUE(Relisted(before));
  // The first real port to appear replaces the virtual choice.
  EXPECT_EQ(window->ui.ComCombo->currentText(), "/dev/ttyUSB0");
  EXPECT_EQ(window->ComPort()->Port(), "/dev/ttyUSB0");
  EXPECT_TRUE(window->ui.Button_polacz->isEnabled());
}

TEST_F(PortFollowTest, PulledChoiceFallsBackToTheFirstOrToNone) {
  Plug("ttyUSB0");
  Start();
  int before = listings;
  Plug("ttyUSB1");
  ASSERT_TRUE(Relisted(before));
  // ttyUSB1 is picked here, so its removal must fall back.
  window->ui.ComCombo->setCurrentIndex(1);
  emit window->ui.ComCombo->activated(1);

  before = listings;
  Unplug("ttyUSB1");
  ASSERT_TRUE(Relisted(before));
  // With the picked port gone, the first remaining entry is applied.
  EXPECT_EQ(window->ComPort()->Port(), "/dev/ttyUSB0");

  before = listings;
  Unplug("ttyUSB0");
  ASSERT_TRUE(Relisted(before));
  // With no ports left, the list is empty and connecting is disabled.
  EXPECT_EQ(window->ui.ComCombo->count(), 0);
  EXPECT_FALSE(window->ui.Button_polacz->isEnabled());
}

TEST_F(PortFollowTest, NothingChangesWhileConnected) {
  // A real connection needs a simulator on a pty.
  tq7sim::SimPtyServer sim;
  virtualPorts = {{QString::fromStdString(sim.SlavePath()), "tq7sim"}};
  Start();
  window->ui.Button_polacz->click();
  ASSERT_EQ(window->ui.Edit_logon->text(), "ZALOGOWANY");

  const int before = listings;
  Plug("ttyUSB0");
  // Fifty SettleMs of events pass with no listing: folder changes are not followed while
  // connected.
  window->Time().RunEvents(TPortChooser::SettleMs * 5 * 10);
  EXPECT_EQ(listings, before);
  EXPECT_EQ(Items(), QStringList({QString::fromStdString(sim.SlavePath())}));
  EXPECT_EQ(window->ui.Edit_logon->text(), "ZALOGOWANY");
  // Closed here, while the simulator still exists.
  window->close();
}

}  // namespace
