/*
 * Tests the firmware update window against the simulated recorder at its sped-up pace. Synthetic
 * images are wrapped into firmware files in a temporary folder, the TFboot dialog is driven from
 * inside its modal run, and the checks cover what the simulated bootloader kept, the frames and
 * pauses it saw, the gauge's values, the prompts shown and the main window's state afterwards.
 * Update is the common path: choose the file with "Plik", hook the gauge and the close time,
 * optionally arm a mid-transfer action, then press START. Tests that run several cases on one
 * simulator reset the bootloader and count frames only from where each case began.
 */
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "MaintenanceWindowSupport.h"
#include "app/ui/TFboot.h"
#include "config/ConfigFileCheck.h"
#include "maintenance/FirmwareFile.h"
#include "sim/SimFirmwareSample.h"
#include "support/FileBytes.h"

namespace {

using namespace maintenance_test;

const QString kWarning = "warning: NIE WYŁĄCZAJ TQ-7 Z ZASILANIA";
const QString kFinished = "information: Aktualizacja zakonczona";
const QString kFailed = "error: Brak odpowiedzi z TQ-7, aktualizacja nieudana";

// A repeatable byte pattern, so a byte out of place in what the bootloader keeps shows up; for
// example i = 1 gives 31 and i = 255 gives 255 * 31 + 1 = 7906, whose low byte is 226.
QByteArray Image(qsizetype size) {
  QByteArray image(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i)
    image[i] = char((i * 31 + i / 255) & 0xFF);
  return image;
}

// The signature, the image, then one trailing byte from XorOf over both; flipping a bit in the
// image, as FileChecksDecideOnStart does, makes that byte disagree.
QByteArray FirmwareFile(const QByteArray& image, const QByteArray& signature = "nfr") {
  const QByteArray file = signature + image;
  return file + char(XorOf(file));
}

// What the bootloader should keep: the image, then 0xFF to the block's end.
tq7sim::Bytes Padded(const QByteArray& image) {
  tq7sim::Bytes padded = ToSimBytes(image);
  // Rounds up to whole 128-byte blocks: a 300-byte image becomes 3 blocks, 384 bytes, the last 84
  // of them 0xFF; 64 KiB is exactly 512 blocks.
  padded.resize((padded.size() + 127) / 128 * 128, 0xFF);
  return padded;
}

class FirmwareUpdateTest : public WindowOnSimulator {
 protected:
  QString Write(const QByteArray& bytes, const QString& name = "firmware.nfr") {
    const QString path = folder.filePath(name);
    EXPECT_TRUE(WriteAll(path, bytes));
    return path;
  }

  // Opens the window with "Aktualizacja", runs act in it, and returns once
  // the window has closed.
  void InWindow(const std::function<void(TFboot&)>& act) {
    OnModal<TFboot> form(act);
    window->ui.ButtonFirmware->click();
    ASSERT_TRUE(form.acted);
  }

  // The whole update of a file: choose it, START; the gauge's values are
  // kept in `gauge`. during(form) runs while the transfer goes on.
  void Update(const QString& path, const std::function<void(TFboot&)>& during = {}) {
    // Queued before the window opens, so the open dialog behind "Plik" is answered with this path.
    prompts.fileAnswers.push_back(path);
    InWindow([&](TFboot& form) {
      form.Button1->click();
      ASSERT_TRUE(form.ButtonStart->isEnabled()) << prompts.shown.join('|').toStdString();
      QObject::connect(form.BarBoot, &QProgressBar::valueChanged, &form,
                       [this](int value) { gauge.push_back(value); });
      QObject::connect(&form, &QDialog::finished, &form, [this] { closedAt = clock.elapsed(); });
      // The action's condition counts block frames (type 101) from the count before START, so
      // during(form) runs once 20 blocks have gone out, with the transfer still running for images
      // of more than 20 blocks.
      std::unique_ptr<WhenSeen> act;
      if (during) {
        const auto start = Received(101);
        act = std::make_unique<WhenSeen>([this, start] { return Received(101) >= start + 20; },
                                         [&] { during(form); });
      }
      form.ButtonStart->click();
    });
  }

  tq7sim::SimBootloader Bootloader() {
    return sim.WithDevice([](tq7sim::SimDevice& d) { return d.Bootloader(); });
  }
  template <class F>
  void BootFaults(F f) {
    sim.WithDevice([&](tq7sim::SimDevice& d) { f(d.Bootloader().Faults()); });
  }
  // How often each block, by its place in the image, went out in the
  // update whose first block frame was the one at `from`.
  std::vector<int> SendsPerBlock(std::size_t from) {
    // Counts runs of one block number: a resend repeats the number, so block numbers 0, 1, 1, 2
    // give {1, 2, 1}. Two neighbouring blocks never share a number even though numbers wrap at
    // 256.
    std::vector<int> sends;
    int lastNumber = -1;
    const auto frames = FramesOf(sim, 101);
    for (std::size_t i = from; i < frames.size(); ++i) {
      if (frames[i].payload[0] != lastNumber)
        sends.push_back(0);
      lastNumber = frames[i].payload[0];
      ++sends.back();
    }
    return sends;
  }

  QTemporaryDir folder;
  // Every value the window's BarBoot took during the last Update, in order.
  std::vector<int> gauge;
  QElapsedTimer clock;
  qint64 closedAt = -1;  // ms on the clock when the window closed
};

// 65536 bytes: 512 block frames, each with a block number and 128 bytes, between one frame before
// the blocks and one after, both compared whole.
TEST_F(FirmwareUpdateTest, FullSixtyFourKilobyteImageArrivesByteExact) {
  const QByteArray image = Image(Firmware::MaxImageSize);
  // Opened from state A: the window opens the line itself, without a login.
  prompts.fileAnswers.push_back(Write(FirmwareFile(image)));
  InWindow([&](TFboot& form) {
    ExpectState(*window, State::B);
    // Opening the window from state A opens the line but sends nothing until START.
    EXPECT_EQ(sim.WithDevice([](tq7sim::SimDevice& d) { return d.ReceivedTotal(); }), 0u);
    form.Button1->click();
    form.ButtonStart->click();
  });

  const auto boot = Bootloader();
  EXPECT_EQ(boot.Updates(), 1u);
  EXPECT_EQ(boot.OutOfOrder(), 0u);
  EXPECT_EQ(boot.Image(), Padded(image));
  const auto log = sim.WithDevice([](tq7sim::SimDevice& d) { return d.ReceivedLog(); });
  ASSERT_EQ(log.size(), 1u + 512u + 1u);
  EXPECT_EQ(log.front().raw, (tq7sim::Bytes{82, 255, 1, 66, 148}));
  for (std::size_t i = 0; i < 512; ++i) {
    ASSERT_EQ(log[1 + i].type, 101);
    ASSERT_EQ(log[1 + i].payload.size(), 129u);
    ASSERT_EQ(log[1 + i].payload[0], i % 256) << i;
  }
  EXPECT_EQ(log.back().raw, (tq7sim::Bytes{82, 102, 1, 75, 4}));
  EXPECT_EQ(prompts.shown, QStringList({"beep", kWarning, kFinished}));
  ExpectState(*window, State::A);
}

TEST_F(FirmwareUpdateTest, GaugeAndPausesOfASmallImage) {
  qint64 finishedAt = -1;
  prompts.whileShown = [&](const QString& entry) {
    if (entry == kFinished)
      finishedAt = clock.elapsed();
  };
  clock.start();
  Update(Write(FirmwareFile(Image(300))));
  // Each value is the image bytes sent so far times 100 over the whole file's 304 bytes (3 of
  // signature, 300 of image, 1 check byte), rounded down: 128 gives 42, 256 gives 84, all 300
  // gives 98, and 100 once the transfer ends.
  EXPECT_EQ(gauge, (std::vector<int>{42, 84, 98, 100}));
  EXPECT_EQ(Bootloader().Image(), Padded(Image(300)));
  // Two seconds after the restart and before the end command, here 200 ms.
  const auto log = sim.WithDevice([](tq7sim::SimDevice& d) { return d.ReceivedLog(); });
  // One frame before the blocks, three blocks, one frame after; the pauses checked are from the
  // first frame to block 0 and from the last block to the final frame.
  ASSERT_EQ(log.size(), 5u);
  for (const auto& [from, to] : {std::pair{0, 1}, std::pair{3, 4}}) {
    const long long pause = Ms(log[from].at, log[to].at);
    EXPECT_GE(pause, 180) << from;
    EXPECT_LT(pause, 380) << from;
  }
  // After the message, the line is dropped (a pause of one second) and the
  // window closes one second later: here 100 ms each.
  ASSERT_GE(finishedAt, 0);
  // Two one-second steps at ten times real pace make 200 ms, with room for scheduling.
  EXPECT_GE(closedAt - finishedAt, 180);
  EXPECT_LT(closedAt - finishedAt, 290);
  EXPECT_EQ(prompts.shown, QStringList({"beep", kWarning, kFinished}));
  ExpectState(*window, State::A);
}

TEST_F(FirmwareUpdateTest, UnacknowledgedBlockIsSentAgainAfterOneSecond) {
  struct Case {
    const char* name;
    std::function<void(tq7sim::SimBootFaults&)> faults;
  };
  const Case cases[] = {
      {"lost", [](auto& f) { f.loseAckOf = {3}; }},
      // "!" with another byte in one receive event is no acknowledgement.
      {"gluedToAnotherByte", [](auto& f) { f.glueAckOf = {3}; }},
  };
  const QByteArray image = Image(1000);
  const QString path = Write(FirmwareFile(image));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The bootloader is reset so Image() and the fault switches belong to this case only; frames
    // sent by earlier cases stay in the log, hence `before`.
    sim.WithDevice([](tq7sim::SimDevice& d) { d.Bootloader() = {}; });
    const auto before = FramesOf(sim, 101).size();
    BootFaults(c.faults);
    prompts.shown.clear();
    Update(path);

    auto frames = FramesOf(sim, 101);
    frames.erase(frames.begin(), frames.begin() + std::ptrdiff_t(before));
    // 1000 bytes make 8 blocks, plus the one resend.
    ASSERT_EQ(frames.size(), 9u);
    EXPECT_EQ(frames[4].raw, frames[3].raw);  // the same block, the same number
    // Ten ticks of the 100 ms timer, here of 10 ms.
    const long long wait = Ms(frames[3].at, frames[4].at);
    EXPECT_GE(wait, 80);
    EXPECT_LT(wait, 190);
    EXPECT_EQ(Bootloader().Image(), Padded(image));
    EXPECT_EQ(prompts.shown, QStringList({"beep", kWarning, kFinished}));
    ExpectState(*window, State::A);
  }
}

TEST_F(FirmwareUpdateTest, TwoResendsServeTheWholeTransfer) {
  struct Case {
    const char* name;
    std::function<void(tq7sim::SimBootFaults&)> faults;
    std::vector<int> sends;  // of each block, by its place
  };
  // Resends are counted over the whole transfer, not per block: after two resends the next lost
  // acknowledgement ends the update, whether it falls on a new block or on the block already sent
  // three times.
  const Case cases[] = {
      {"thirdLossAnywhere",
       [](auto& f) {
         f.loseAckOf = {1, 4, 6};
       },
       {1, 2, 1, 1, 2, 1, 1}},
      {"oneBlockThreeTimes", [](auto& f) { f.loseAcksFrom = 2; }, {1, 1, 3}},
  };
  const QString path = Write(FirmwareFile(Image(1000)));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim.WithDevice([](tq7sim::SimDevice& d) {
      d.Bootloader() = {};
      d.Faults() = {};
    });
    const std::size_t before = FramesOf(sim, 101).size();
    BootFaults(c.faults);
    prompts.shown.clear();
    gauge.clear();
    Update(path);

    // The last block in `sends` is the one whose acknowledgement failed the update; nothing is
    // sent after it.
    EXPECT_EQ(SendsPerBlock(before), c.sends);
    // No end frame goes out and the bootloader counts no completed update.
    EXPECT_EQ(Received(102), 0u);
    EXPECT_EQ(Bootloader().Updates(), 0u);
    EXPECT_EQ(prompts.shown, QStringList({"beep", kWarning, "beep", kFailed}));
    // The gauge stops at the failed block.
    const int failed = int(c.sends.size());
    // The gauge's last value covers the failed block as sent: in the first case 7 * 128 * 100 /
    // 1004 = 89, in the second 3 * 128 * 100 / 1004 = 38.
    EXPECT_EQ(gauge.back(), failed * 128 * 100 / 1004);
    ExpectState(*window, State::A);
  }
}

TEST_F(FirmwareUpdateTest, FileChecksDecideOnStart) {
  const QString format = "error: Zly format pliku";
  const QString crc = "error: Bląd CRC pliku konfiguracji";
  // Byte 10 lies inside the image, after the three signature bytes, so only the trailing check
  // byte disagrees.
  QByteArray badSum = FirmwareFile(Image(100));
  badSum[10] ^= 0x40;
  // A wrong signature and a wrong check byte: the format error comes first, then the beep and the
  // check error.
  QByteArray both = FirmwareFile(Image(100), "tcf");
  both[10] ^= 0x40;
  struct Case {
    const char* name;
    QByteArray file;
    bool accepted;
    QStringList shown;
  };
  const Case cases[] = {
      {"good", FirmwareFile(Image(100)), true, {}},
      {"wrongSignatureOnly", FirmwareFile(Image(100), "NFR"), false, {format}},
      {"wrongChecksum", badSum, false, {"beep", crc}},
      {"bothInThisOrder", both, false, {format, "beep", crc}},
      {"noImageByte", FirmwareFile({}), false, {format}},
      {"longerThanSixtyFourK", FirmwareFile(Image(Firmware::MaxImageSize + 1)), false, {format}},
  };
  InWindow([&](TFboot& form) {
    EXPECT_TRUE(form.LabelNazwaPliku->text().isEmpty());
    EXPECT_FALSE(form.ButtonStart->isEnabled());
    // Each file is checked after a good one, so a refusal also takes START back.
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      // A good file first, so START is on before the candidate and a refusal must switch it off.
      prompts.fileAnswers = {Write(FirmwareFile(Image(10))), Write(c.file, "candidate.nfr")};
      form.Button1->click();
      ASSERT_TRUE(form.ButtonStart->isEnabled());
      prompts.shown.clear();
      form.Button1->click();
      EXPECT_EQ(form.LabelNazwaPliku->text(), folder.filePath("candidate.nfr"));
      EXPECT_EQ(form.ButtonStart->isEnabled(), c.accepted);
      EXPECT_EQ(prompts.shown, c.shown);
    }
    EXPECT_EQ(prompts.dialogs.first(), "open: TQ-7 firmware (*.nfr) in ");

    // Cancelled: nothing changes. Unreadable: the error is shown, the name
    // is the new one, and START stays as it was.
    prompts.fileAnswers = {Write(FirmwareFile(Image(10)))};
    form.Button1->click();
    prompts.shown.clear();
    form.Button1->click();
    EXPECT_EQ(form.LabelNazwaPliku->text(), folder.filePath("firmware.nfr"));
    EXPECT_TRUE(form.ButtonStart->isEnabled());
    const QString missing = folder.filePath("missing.nfr");
    prompts.fileAnswers = {missing};
    // A path that does not exist: the name shown changes, but START keeps the state the earlier
    // good file gave it.
    form.Button1->click();
    EXPECT_EQ(form.LabelNazwaPliku->text(), missing);
    EXPECT_TRUE(form.ButtonStart->isEnabled());
    EXPECT_EQ(prompts.shown, QStringList({"error: Nie można otworzyć pliku " + missing}));
    form.close();
  });
  EXPECT_EQ(sim.WithDevice([](tq7sim::SimDevice& d) { return d.ReceivedTotal(); }), 0u);
}

TEST_F(FirmwareUpdateTest, WindowLooksAsDesigned) {
  InWindow([&](TFboot& form) {
    EXPECT_EQ(form.windowTitle(), "Bootloader");
    EXPECT_TRUE(form.isModal());
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(form.Label1->text(), "Aktualizacja frimware");
    EXPECT_EQ(form.Button1->text(), "Plik");
    EXPECT_EQ(form.ButtonStart->text(), "START");
    EXPECT_FALSE(form.ButtonStart->isEnabled());
    EXPECT_TRUE(form.LabelNazwaPliku->text().isEmpty());
    EXPECT_TRUE(form.BarBoot->isHidden());
    EXPECT_EQ(form.BarBoot->minimum(), 0);
    EXPECT_EQ(form.BarBoot->maximum(), 100);
    EXPECT_EQ(form.BarBoot->value(), 0);
    // The window of a long file name grows to show it whole.
    const QString path = Write(FirmwareFile(Image(10)), QString(60, 'x') + ".nfr");
    prompts.fileAnswers = {path};
    form.Button1->click();
    EXPECT_TRUE(WaitUntil(
        [&] { return form.LabelNazwaPliku->width() >= form.LabelNazwaPliku->sizeHint().width(); },
        1000));
    form.close();
  });
}

TEST_F(FirmwareUpdateTest, SecondStartInsideATransferStartsNothing) {
  // 8000 bytes are 63 blocks, well past the 20 frames after which the second START is tried.
  const QByteArray image = Image(8000);
  Update(Write(FirmwareFile(image)), [&](TFboot& form) {
    EXPECT_FALSE(form.ButtonStart->isEnabled());
    EXPECT_FALSE(form.Button1->isEnabled());
    // Even a click that reaches the handler past the disabled button.
    emit form.ButtonStart->clicked();
  });
  EXPECT_EQ(Received(255), 1u);
  EXPECT_EQ(Received(102), 1u);
  EXPECT_EQ(Bootloader().Image(), Padded(image));
  EXPECT_EQ(prompts.shown, QStringList({"beep", kWarning, kFinished}));
}

TEST_F(FirmwareUpdateTest, ClosingDuringATransferStopsIt) {
  struct Case {
    const char* name;
    std::function<void(TMain&, TFboot&)> close;
  };
  const Case cases[] = {
      {"theFirmwareWindow", [](TMain&, TFboot& form) { form.close(); }},
      {"theMainWindow", [](TMain& main, TFboot&) { main.close(); }},
  };
  // The largest image, so the transfer is still running when the close comes.
  const QString path = Write(FirmwareFile(Image(Firmware::MaxImageSize)));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint64_t seenAtClose = 0;
    Update(path, [&](TFboot& form) {
      seenAtClose = Received(101);
      c.close(*window, form);
    });
    // Each block waits for the one before to be acknowledged: at most the
    // one in flight arrives after the close.
    const auto sent = Received(101);
    EXPECT_GE(sent, seenAtClose);
    EXPECT_LE(sent, seenAtClose + 1);
    EXPECT_EQ(Received(102), 0u);
    EXPECT_EQ(prompts.shown, QStringList({"beep", kWarning}));
    EXPECT_FALSE(window->ComPort()->Connected());
    EXPECT_FALSE(window->Flags().LoggedIn);
    EXPECT_EQ(window->ui.Edit_status->text(), "ROZŁĄCZONY");
    EXPECT_EQ(window->ui.Edit_logon->text(), "WYLOGOWANY");
    // Nothing more goes out.
    time.RunEvents(300);
    EXPECT_EQ(Received(101), sent);
    prompts.shown.clear();
  }
  // The second case closed the main window itself, which is why it runs after the case that only
  // closes the firmware window.
  EXPECT_TRUE(window->Flags().Closing);
}

TEST_F(FirmwareUpdateTest, StartWithoutAPortShowsThePortErrorAndKeepsTheWindow) {
  ports.clear();
  // Refreshing the port list with no ports leaves the combo empty, so START cannot open a line.
  window->ui.ButtonCom->click();
  ASSERT_EQ(window->ui.ComCombo->count(), 0);
  prompts.fileAnswers.push_back(Write(FirmwareFile(Image(10))));
  InWindow([&](TFboot& form) {
    form.Button1->click();
    form.ButtonStart->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.BarBoot->isVisible());
    EXPECT_TRUE(form.ButtonStart->isEnabled());
    form.close();
  });
  // The warning comes before the port is tried, so both show, and the window stays with START on
  // for another try.
  EXPECT_EQ(prompts.shown, QStringList({"beep", kWarning, "error: Port Not Open"}));
}

TEST_F(FirmwareUpdateTest, ClosingWithoutATransferLeavesTheSessionAsItWas) {
  // Opened from state A the line stays open; from state C the status and
  // its poll come back.
  InWindow([](TFboot& form) { form.close(); });
  ExpectState(*window, State::B);
  ConnectAndLogIn();
  InWindow([&](TFboot& form) {
    // While the window is open from state C, the status poll is off and the status bar hidden;
    // after closing, a new poll (type 253) shows they are back.
    EXPECT_FALSE(window->Flags().PollEnabled);
    EXPECT_FALSE(window->ui.StatusBar->isVisibleTo(window.get()));
    form.close();
  });
  ExpectState(*window, State::C);
  const auto polls = Received(253);
  EXPECT_TRUE(PumpUntil([&] { return Received(253) > polls; }));
}

TEST_F(FirmwareUpdateTest, SimulatorSampleFileUpdatesByteForByte) {
  const tq7sim::Bytes sample = tq7sim::SampleFirmwareImage();
  const QString path = folder.filePath("sample.nfr");
  tq7sim::WriteFirmwareFile(path.toStdString(), sample);
  Update(path);
  // The simulator's own report compares what the bootloader kept with the sample it wrote.
  const auto report = tq7sim::DescribeReceivedFirmware(Bootloader().Image(), &sample);
  EXPECT_NE(report.find("complete and byte for byte"), std::string::npos) << report;
  EXPECT_EQ(prompts.shown, QStringList({"beep", kWarning, kFinished}));
}

}  // namespace
