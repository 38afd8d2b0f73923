// Reading and writing the configuration against the simulated recorder.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include "ConfigWindowFixture.h"
#include "app/ui/TFormProgres.h"
#include "app/ui/TSpinButton.h"
#include "link/Cp1250.h"

namespace {

using tq7sim::Bytes;

// Fixture for the configuration read and write tests; it adds access to the progress form and
// colour checks over the controls that ConfigWindow finds by name.
class ConfigTransferTest : public ConfigWindow {
 protected:
  // Dereferences the form pointer without a check, so the window must already own its progress
  // form.
  TFormProgres& Progress() { return *window->FormProgres(); }
  // Every control of the parameter in its rest colour.
  void ExpectRest(const ConfigParameter& p) {
    // RestControls yields each control of the parameter with the colour it should show when
    // unedited, so a parameter with several controls is checked control by control.
    for (const RestControl& c : RestControls(p))
      EXPECT_EQ(Colour(Control(c.name)), RestColourOf(c.colour)) << c.name << " of " << p.name;
  }
  // Red is the mark an edited control carries until its value has been read or written.
  void ExpectMarked(std::string_view name) { EXPECT_EQ(Colour(Control(name)), kRed) << name; }
};

TEST_F(ConfigTransferTest, ReadFillsEveryControlInItsRestColour) {
  // The stored values differ from the factory's in every parameter, so a control the read left
  // untouched would fail the text check below.
  StoreDistinctConfig();
  ConnectAndLogIn();
  // Marks from earlier edits go once the values arrive.
  TypeKeys(Field("Edit_Tel3"), "12");
  Box("BoxIN1T1")->click();
  // Edit_Tel3 must be red before the read, so the rest-colour check afterwards shows that the read
  // cleared the mark.
  ExpectMarked("Edit_Tel3");

  QList<int> gauge;
  // valueChanged fires only when the value changes, so the gauge list holds each distinct step
  // once.
  QObject::connect(Progress().Bar, &QProgressBar::valueChanged, [&](int v) { gauge << v; });
  bool shownWhileReading = false;
  // The check runs once the device has logged a request of type 4, the first of the read, so it
  // sees the progress form in the middle of the transfer rather than after it.
  WhenSeen watch([&] { return Received(4) >= 1; },
                 [&] {
                   shownWhileReading =
                       Progress().isVisible() && Progress().Panel_bar->isVisible() &&
                       Progress().Label_Bar->text() == "Pobieram konfiguracje sterownika";
                 });
  // The assertions that follow expect the whole read to have finished by the time the click
  // returns.
  window->ui.Icon_get->click();
  ASSERT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();
  EXPECT_TRUE(shownWhileReading);

  // Every parameter asked for once, with "T", in ascending order.
  const auto log = sim.WithDevice([](tq7sim::SimDevice& d) { return d.ReceivedLog(); });
  std::vector<int> asked;
  for (const auto& f : log) {
    // The range also takes in the odd write types, so a stray write frame during the read would
    // make the list differ; the status poll, type 253, falls outside it.
    if (f.type >= 4 && f.type <= 65) {
      asked.push_back(f.type);
      EXPECT_EQ(f.payload, Bytes{'T'}) << int(f.type);
    }
  }
  std::vector<int> expectedTypes;
  QList<int> expectedGauge;
  // Read requests use the even types 4 to 64, 31 in all; the gauge shows t*100/34 capped at 100,
  // so types 4, 6 and 8 give 11, 17 and 23, and every type from 34 on gives 100.
  for (int t = 4; t <= 64; t += 2) {
    expectedTypes.push_back(t);
    // An unchanged value emits no valueChanged, so equal consecutive steps are expected only once.
    if (expectedGauge.isEmpty() || expectedGauge.back() != std::min(100, t * 100 / 34))
      expectedGauge << std::min(100, t * 100 / 34);
  }
  EXPECT_EQ(asked, expectedTypes);
  EXPECT_EQ(gauge, expectedGauge);
  EXPECT_EQ(gauge.mid(0, 3), QList<int>({11, 17, 23}));
  EXPECT_EQ(gauge.back(), 100);

  const auto values = DistinctConfig();
  for (const ConfigParameter& p : ConfigCatalogue()) {
    // Parameters with no line edit skip the text check but still get the colour check.
    if (!p.field.name.empty()) {
      EXPECT_EQ(Field(p.field.name)->text(), Shown(values.at(p.readType))) << p.name;
    }
    ExpectRest(p);
  }
  EXPECT_EQ(Combo("Combo_operator")->currentText(), "T-MOBILE");
  // 0x6D read: BoxPotw (bit 6), BoxAutoTest (bit 5), BoxOut1NC, BoxOut2Mono;
  // not BoxOut2NC, BoxOut1Mono (bit 4 is not read).
  const std::map<std::string_view, bool> boxes{{"BoxPotw", true},      {"BoxAutoTest", true},
                                               {"BoxOut1NC", true},    {"BoxOut2NC", true},
                                               {"BoxOut1Mono", false}, {"BoxOut2Mono", true}};
  for (const auto& [name, checked] : boxes)
    EXPECT_EQ(Box(name)->isChecked(), checked) << name;
  EXPECT_TRUE(Field("EditPotw")->isEnabled());
  EXPECT_TRUE(Field("EditAutotest")->isEnabled());
  // These follow the type-40 bytes the fixture stores, {0x6D, 12, 3, 10, 20, 48, 2, 3}: bytes 1 to
  // 5 give the two limits, the two output times and IleTest.
  EXPECT_EQ(Field("Edit_LimitSMS")->text(), "12");
  EXPECT_EQ(Field("Edit_LimitVoice")->text(), "3");
  EXPECT_EQ(Field("Out1Czas")->text(), "10");
  EXPECT_EQ(Field("Out2Czas")->text(), "20");
  EXPECT_EQ(Field("IleTest")->text(), "48");
  // Bytes 6 and 7 of type 40, 2 and 3, choose the entries of the two output combos.
  EXPECT_EQ(Combo("ComboOut1")->currentText(), "T MAX");
  EXPECT_EQ(Combo("ComboOut2")->currentText(), "T ALR");
  EXPECT_TRUE(Box("BoxIN1T1")->isChecked());
  EXPECT_FALSE(Box("BoxIN1T2")->isChecked());
  EXPECT_TRUE(Box("BoxIN1S2")->isChecked());
  EXPECT_TRUE(Box("BoxIN1S8")->isChecked());
  EXPECT_TRUE(Box("BoxT3S1")->isChecked());
  EXPECT_FALSE(Box("BoxT3S2")->isChecked());
  // The first two bytes of type 62, 120 and 140, are shown as -8 and +12, 128 below each; the
  // correction uses a comma as decimal separator.
  EXPECT_EQ(Field("Edit_T1Min")->text(), "-8");
  EXPECT_EQ(Field("Edit_T1Max")->text(), "+12");
  EXPECT_EQ(Field("Edit_T1Korekta")->text(), "-0,75");
  EXPECT_EQ(Field("TempZapisz")->text(), "30");

  EXPECT_FALSE(Progress().isVisible());
  // isVisibleTo looks at the panel's own state relative to the form; plain isVisible would be
  // false anyway once the form is hidden.
  EXPECT_FALSE(Progress().Panel_bar->isVisibleTo(&Progress()));
  EXPECT_TRUE(window->ui.Icon_get->isEnabled());
  EXPECT_TRUE(window->ui.Icon_put->isEnabled());
  // Polling is switched off for the transfer and must be back on afterwards.
  EXPECT_TRUE(window->Flags().PollEnabled);
  // The status poll comes back after the transfer.
  const auto polls = Received(253);
  // A status poll counted after the read shows the poll timer runs again.
  EXPECT_TRUE(PumpUntil([&] { return Received(253) > polls; }));
}

TEST_F(ConfigTransferTest, EditedControlsOfEveryKindReachTheDeviceExactly) {
  ConnectAndLogIn();
  // Selecting first makes the typed keys replace the control's current text instead of adding to
  // it.
  const auto type = [](QLineEdit* f, const QString& keys) {
    f->selectAll();
    TypeKeys(f, keys);
  };
  type(Field("Edit_pin"), "4321");
  type(Field("Edit_Tel1"), "+48601000310");
  // Letters outside ASCII check that text reaches the device in Windows-1250, one byte per
  // character: these 17 characters become the 17 bytes expected for type 28.
  type(Field("Edit_IN1A"), QString::fromUtf16(u"Zażółć gęślą jaźń"));
  type(Field("Edit_Out1zal"), QString::fromUtf16(u"ZAŁ"));
  type(Field("Out1Czas"), "12");
  type(Field("Edit_LimitVoice"), "7");
  Combo("Combo_operator")->setCurrentIndex(3);
  // Setting the index from code raises no user signal, so the controller's close-up handler is
  // called directly, just as activated is emitted by hand for ComboOut1.
  Config().Editing().Combo_operatorCloseUp();
  Box("BoxPotw")->click();
  type(Field("EditPotw"), QString::fromUtf16(u"Wykonałem"));
  Box("BoxOut2Mono")->click();
  Combo("ComboOut1")->setCurrentIndex(2);
  emit Combo("ComboOut1")->activated(2);
  Box("BoxIN1T1")->click();
  Box("BoxT3S8")->click();
  window->ui.SpinButton1->UpButton()->click();
  window->ui.SpinButton1->UpButton()->click();
  window->ui.SpinButton3->DownButton()->click();
  window->ui.SpinButton4->UpButton()->click();
  type(Field("JakiStan"), "?!");

  QList<int> gauge;
  QObject::connect(Progress().Bar, &QProgressBar::valueChanged, [&](int v) { gauge << v; });
  // As with the read, the write is expected to have finished when the click returns.
  window->ui.Icon_put->click();
  ASSERT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();

  // Each parameter's write type is its read type plus one, and the device keeps the value under
  // the read type, which is what Stored takes.
  EXPECT_EQ(Stored(4), Bytes({'4', '3', '2', '1'}));
  EXPECT_EQ(Stored(6), Text(u"+29642802713"));
  EXPECT_EQ(Stored(8), Text(u"+48601000310"));
  EXPECT_EQ(Stored(28), Bytes({'Z', 'a', 0xBF, 0xF3, 0xB3, 0xE6, ' ', 'g', 0xEA, 0x9C, 'l', 0xB9,
                               ' ', 'j', 'a', 0x9F, 0xF1}));
  EXPECT_EQ(Stored(32), Bytes({'Z', 'A', 0xA3}));
  // Flags sent with BoxPotw in bit 5 (0x21), kept by the device as it reports
  // them, in bit 6; nothing chosen in ComboOut2.
  EXPECT_EQ(FramesOf(sim, 41).at(0).payload, Bytes({0x21, 0, 7, 12, 5, 24, 2, 255}));
  EXPECT_EQ(Stored(40), Bytes({0x41, 0, 7, 12, 5, 24, 2, 255}));
  EXPECT_EQ(Stored(42), Bytes({0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0x01}));
  EXPECT_EQ(Stored(44), Text(u"Wykonałem"));
  EXPECT_EQ(Stored(62), Bytes({130, 138, 129, 61}));
  EXPECT_EQ(Stored(64), Bytes({'?', '!'}));
  // Parameters nobody touched still go out, with what the window shows.
  EXPECT_EQ(Received(11), 1u);
  EXPECT_EQ(Stored(10), Bytes{});
  EXPECT_EQ(Stored(46), Bytes{});

  for (const ConfigParameter& p : ConfigCatalogue())
    ExpectRest(p);
  // The write gauge counts frames instead of percent: the odd types 5 to 65 are 31 frames, one
  // step each.
  EXPECT_EQ(gauge.size(), 31);
  EXPECT_EQ(gauge.back(), 31);
  EXPECT_FALSE(Progress().isVisible());
  EXPECT_TRUE(window->ui.Icon_get->isEnabled());
  EXPECT_TRUE(window->Flags().PollEnabled);
}

TEST_F(ConfigTransferTest, DeviceSilentFromType20LeavesTheEarlierValuesAndLogsOut) {
  StoreDistinctConfig();
  ConnectAndLogIn();
  // From type 20 on the device answers nothing, so only the parameters of types 4 to 18 arrive.
  Faults([](auto& f) { f.silentFrom = 20; });
  window->ui.Icon_get->click();

  EXPECT_EQ(prompts.shown, QStringList({"beep", "error: Brak odpowiedzi z TQ-7"}));
  const auto values = DistinctConfig();
  for (const ConfigParameter& p : ConfigCatalogue()) {
    if (p.field.name.empty())
      continue;
    // Parameters up to type 18 arrived; later ones keep the values shown before, which differ from
    // the stored ones in every parameter.
    if (p.readType <= 18) {
      EXPECT_EQ(Field(p.field.name)->text(), Shown(values.at(p.readType))) << p.name;
    } else {
      EXPECT_NE(Field(p.field.name)->text(), Shown(values.at(p.readType))) << p.name;
    }
  }
  // Sent three times, six seconds apart (here a tenth of that), then given up.
  const auto sent = FramesOf(sim, 20);
  ASSERT_EQ(sent.size(), 3u);
  for (std::size_t i = 1; i < sent.size(); ++i) {
    const auto gap =
        std::chrono::duration_cast<std::chrono::milliseconds>(sent[i].at - sent[i - 1].at);
    // kSpeedUp shortens the wait; 50 ms of slack below, and an upper bound of one and a half
    // periods keeps two gaps from passing as one.
    EXPECT_GE(gap.count(), 6000 / kSpeedUp - 50);
    EXPECT_LT(gap.count(), 9000 / kSpeedUp);
  }
  // Giving up on type 20 sends no further request.
  EXPECT_EQ(Received(22), 0u);
  // After the failed read the window logs out and closes the port, leaving both transfer icons
  // disabled.
  EXPECT_EQ(window->ui.Edit_logon->text(), "WYLOGOWANY");
  EXPECT_FALSE(window->ComPort()->Connected());
  EXPECT_FALSE(Progress().isVisible());
  EXPECT_FALSE(window->ui.Icon_get->isEnabled());
  EXPECT_FALSE(window->ui.Icon_put->isEnabled());
}

TEST_F(ConfigTransferTest, PartialWriteLeavesTheUnwrittenMarks) {
  ConnectAndLogIn();
  for (const char* name : {"Edit_Tel1", "Edit_T1a", "JakiStan"})
    TypeKeys(Field(name), "1");
  // The PIN is full: a key more would change nothing.
  Field("Edit_pin")->end(false);
  // Deleting the last digit is the edit that marks the full PIN field.
  QTest::keyClick(Field("Edit_pin"), Qt::Key_Backspace);
  Box("BoxIN1T1")->click();
  // One step of SpinButton4 marks TempZapisz.
  window->ui.SpinButton4->UpButton()->click();
  for (const char* name :
       {"Edit_pin", "Edit_Tel1", "BoxIN1T1", "Edit_T1a", "TempZapisz", "JakiStan"})
    ExpectMarked(name);

  int gaugeAtEnd = -1;
  QObject::connect(Progress().Bar, &QProgressBar::valueChanged, [&](int v) { gaugeAtEnd = v; });
  // The device stops answering at write type 43, so the parameters written by types 5 to 41 go
  // through and the rest do not.
  Faults([](auto& f) { f.silentFrom = 43; });
  window->ui.Icon_put->click();

  EXPECT_EQ(prompts.shown, QStringList({"beep", "error: Brak odpowiedzi z TQ-7"}));
  // The odd types 5 to 41 are 19 frames, one gauge step each.
  EXPECT_EQ(gaugeAtEnd, 19);  // types 5 to 41
  for (const ConfigParameter& p : ConfigCatalogue()) {
    // Controls whose write went through lose their marks; those of types 43 and above keep them.
    if (p.WriteType() <= 41)
      ExpectRest(p);
  }
  for (const char* name : {"BoxIN1T1", "Edit_T1a", "TempZapisz", "JakiStan"})
    ExpectMarked(name);
  // Type 43 is tried three times before the write gives up, as the read does with its silent type.
  EXPECT_EQ(Received(43), 3u);
  // After giving up, the write sends nothing more.
  EXPECT_EQ(Received(45), 0u);
  EXPECT_EQ(window->ui.Edit_logon->text(), "WYLOGOWANY");
  EXPECT_FALSE(Progress().isVisible());
}

TEST_F(ConfigTransferTest, NumberFieldWithoutANumberStopsTheWriteAndGivesTheWindowBack) {
  ConnectAndLogIn();
  Field("IleTest")->setText("");  // left empty without leaving it
  window->ui.Icon_put->click();
  // The invalid integer is reported first, then the write ends with the port message while the
  // window stays logged in.
  EXPECT_EQ(prompts.shown, QStringList({"error: '' is not a valid integer value", "beep",
                                        "message: Port COM niedostępny"}));
  // Types up to 39 were written; IleTest's value travels in type 41, so the write stops before
  // that frame is sent.
  EXPECT_EQ(Received(39), 1u);
  EXPECT_EQ(Received(41), 0u);
  EXPECT_FALSE(Progress().isVisible());
  EXPECT_TRUE(window->ui.Icon_get->isEnabled());
  EXPECT_TRUE(window->ui.Icon_put->isEnabled());
  EXPECT_TRUE(window->Flags().PollEnabled);
  EXPECT_EQ(window->ui.Edit_logon->text(), "ZALOGOWANY");
}

// Nothing starts a second sequence inside a running one, the menu included.
TEST_F(ConfigTransferTest, NoSecondSequenceInsideARunningOne) {
  ConnectAndLogIn();
  EXPECT_TRUE(window->ui.Pobierz1->isEnabled());
  // Once the device sees the read request of type 10, the menu read, the menu write and the write
  // icon are all tried inside the running read.
  WhenSeen press([&] { return Received(10) >= 1; },
                 [&] {
                   window->ui.Pobierz1->trigger();
                   window->ui.Zapisz1->trigger();
                   window->ui.Icon_put->click();
                 });
  window->ui.Pobierz1->trigger();
  ASSERT_TRUE(press.acted);
  // Each read type went out once and no write frame of type 5 followed, so all three presses were
  // dropped rather than queued.
  EXPECT_EQ(Received(4), 1u);
  EXPECT_EQ(Received(64), 1u);
  EXPECT_EQ(Received(5), 0u);
  EXPECT_TRUE(prompts.shown.isEmpty());

  // The menu's write runs once nothing else does.
  window->ui.Zapisz1->trigger();
  // Type 65 is the last write frame, so the whole write ran.
  EXPECT_EQ(Received(65), 1u);
}

TEST_F(ConfigTransferTest, LogOutDuringAReadEndsItQuietly) {
  ConnectAndLogIn();
  // Logging out while the read waits at type 12 must end the read without its timeout error.
  WhenSeen press([&] { return Received(12) >= 1; }, [&] { window->ui.Button_rozlacz->click(); });
  window->ui.Icon_get->click();
  ASSERT_TRUE(press.acted);
  EXPECT_FALSE(window->ComPort()->Connected());
  // The read never reached its last type, 64.
  EXPECT_EQ(Received(64), 0u);
  EXPECT_FALSE(Progress().isVisible());
  EXPECT_FALSE(window->ui.Icon_get->isEnabled());
  EXPECT_FALSE(prompts.shown.contains("error: Brak odpowiedzi z TQ-7"));
}

TEST_F(ConfigTransferTest, ClosingTheWindowDuringAWriteNeitherHangsNorCrashes) {
  ConnectAndLogIn();
  // The window closes while the write waits at type 21.
  WhenSeen close([&] { return Received(21) >= 1; }, [&] { window->close(); });
  window->ui.Icon_put->click();
  ASSERT_TRUE(close.acted);
  EXPECT_TRUE(window->Flags().Closing);
  EXPECT_FALSE(window->ComPort()->Connected());
  // The last write frame, 65, never leaves.
  EXPECT_EQ(Received(65), 0u);
  EXPECT_FALSE(Progress().isVisible());
  EXPECT_TRUE(prompts.shown.isEmpty());
}

// A press while the status poll waits for its reply is not lost: the read
// follows the poll.
TEST_F(ConfigTransferTest, ReadPressedDuringAStatusPollFollowsIt) {
  ConnectAndLogIn();
  // A 30 ms reply delay keeps the poll waiting long enough for the presses to land inside it.
  Faults([](auto& f) { f.delay = std::chrono::milliseconds(30); });
  // Both the icon and the menu entry are pressed while the poll waits.
  WhenSeen press([&] { return window->Link()->PollRunning(); },
                 [&] {
                   window->ui.Icon_get->click();
                   window->ui.Pobierz1->trigger();
                 });
  // The read must finish within the longer timeout given here.
  EXPECT_TRUE(PumpUntil([&] { return press.acted && Received(64) >= 1; }, 10000));
  EXPECT_TRUE(PumpUntil([&] { return !Progress().isVisible(); }));
  // One request of type 4 and one of type 64: the two presses give a single read, not two.
  EXPECT_EQ(Received(4), 1u);
  EXPECT_EQ(Received(64), 1u);
  EXPECT_TRUE(prompts.shown.isEmpty());
}

}  // namespace
