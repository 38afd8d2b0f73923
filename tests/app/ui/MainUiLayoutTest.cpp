// The window's geometry: narrow at start, wider with the configuration
// groups, and nothing clipped or overlapping in any group.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <vector>

#include "UiFixture.h"
#include "app/ui/TSpinButton.h"

namespace {

// The communication group must be at least this wide at start, and the narrow window must be less
// than that group's width plus 100.
constexpr int kLeftColumnMinWidth = 489;
// Upper bound, in milliseconds, on waiting for the window to follow its contents to a new width.
constexpr int kWaitMs = 5000;

// Leaf widgets that take part in the overlap and size checks. Plain containers such as QGroupBox,
// QTabWidget and bare QWidget pages are not collected, but their children are searched.
bool IsControl(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QProgressBar*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
         qobject_cast<const QStatusBar*>(w) || qobject_cast<const TSpinButton*>(w) ||
         qobject_cast<const QTabBar*>(w);
}

// Controls whose children are parts of the control itself.
bool IsCompound(const QWidget* w) {
  // A combo's line edit and a scroll area's viewport and scroll bars lie inside their parent by
  // design, so the search stops at these widgets.
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
         qobject_cast<const QStatusBar*>(w) || qobject_cast<const TSpinButton*>(w) ||
         qobject_cast<const QTabBar*>(w);
}

// Only direct children are taken at each level, and hidden ones are skipped along with their
// subtrees. Hidden configuration groups and inactive tab pages therefore add nothing.
void CollectControls(QWidget* parent, std::vector<QWidget*>& out) {
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isVisible())
      continue;
    if (IsControl(child))
      out.push_back(child);
    if (!IsCompound(child))
      CollectControls(child, out);
  }
}

// Gives the failure text "class objectName "text"", for example QPushButton ButtonCom "COM?".
QString Describe(const QWidget* w) {
  QString text;
  if (const auto* l = qobject_cast<const QLabel*>(w))
    text = l->text();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w))
    text = b->text();
  return QStringLiteral("%1 %2 \"%3\"")
      .arg(QLatin1String(w->metaObject()->className()), w->objectName(), text);
}

// Width left for text inside a line edit, as QLineEdit lays it out.
int TextRoom(const QLineEdit* e) {
  QStyleOptionFrame opt;
  opt.initFrom(e);
  opt.rect = e->rect();
  opt.lineWidth =
      e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
  const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
  const QMargins tm = e->textMargins();
  // The final 2 * 2 is a fixed 2-pixel inset on each side. A 100-pixel contents rect with no text
  // margins leaves room for 96 pixels of text.
  return contents.width() - tm.left() - tm.right() - 2 * 2;
}

// Every visible control of the group lies inside it, overlaps no other
// control, and is not squeezed below the size its text needs.
void ExpectTidy(QGroupBox* group) {
  SCOPED_TRACE(group->objectName().toStdString());
  std::vector<QWidget*> controls;
  CollectControls(group, controls);
  ASSERT_FALSE(controls.empty());
  std::vector<QRect> rects;
  // Every rect is mapped into group coordinates, so controls nested at different depths are
  // compared in one frame.
  for (QWidget* c : controls)
    rects.emplace_back(c->mapTo(group, QPoint(0, 0)), c->size());

  for (std::size_t i = 0; i < controls.size(); ++i) {
    const QWidget* c = controls[i];
    // group->rect() starts at (0, 0), in the same frame as the mapped rects.
    EXPECT_TRUE(group->rect().contains(rects[i])) << Describe(c).toStdString();
    // Each pair is compared once, with j always after i.
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(rects[i].intersects(rects[j]))
          << Describe(c).toStdString() << " overlaps " << Describe(controls[j]).toStdString();
    }
    // Labels, buttons and combos must be at least their size hint. Line edits are checked
    // separately, because a QLineEdit's size hint does not depend on its text.
    if (qobject_cast<const QLabel*>(c) || qobject_cast<const QAbstractButton*>(c) ||
        qobject_cast<const QComboBox*>(c)) {
      EXPECT_GE(c->width(), c->sizeHint().width()) << Describe(c).toStdString();
      EXPECT_GE(c->height(), c->sizeHint().height()) << Describe(c).toStdString();
    }
    if (const auto* e = qobject_cast<const QLineEdit*>(c)) {
      EXPECT_GE(TextRoom(e), e->fontMetrics().horizontalAdvance(e->text()))
          << Describe(c).toStdString() << " \"" << e->text().toStdString() << "\"";
    }
  }
}

// The window is shown and the fixture waits until it is exposed, so every geometry read comes from
// a real layout pass. A failed ASSERT in SetUp aborts the test.
class MainUiLayoutTest : public MainUiTest {
 protected:
  void SetUp() override {
    MainUiTest::SetUp();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  void ShowGroups(bool show) {
    for (QGroupBox* g : ui.ConfigGroups())
      g->setVisible(show);
  }

  // Waits until the window has followed its contents to another width.
  bool WaitForWidthOtherThan(int width) {
    // qWaitFor processes events while polling and returns false on timeout, so a window that never
    // resizes fails the ASSERT instead of hanging.
    return QTest::qWaitFor([&] { return window.width() != width; }, kWaitMs);
  }

  // Shows the groups and waits until the window has widened for them.
  void ShowGroupsAndSettle() {
    const int narrow = window.width();
    ShowGroups(true);
    ASSERT_TRUE(WaitForWidthOtherThan(narrow));
    // One more event pass lets child layouts settle after the window itself has changed size.
    QTest::qWait(0);
  }

  // Returns the five groups that are always shown, plus whichever configuration groups are visible
  // at the time of the call.
  std::vector<QGroupBox*> VisibleGroups() const {
    std::vector<QGroupBox*> groups{ui.PanelKomunikacji, ui.GroupOpcje, ui.GroupModem, ui.GroupStan,
                                   ui.GroupRejestr};
    for (QGroupBox* g : ui.ConfigGroups()) {
      if (g->isVisible())
        groups.push_back(g);
    }
    return groups;
  }
};

TEST_F(MainUiLayoutTest, ConfigurationGroupsStartHiddenAndResizeTheWindow) {
  for (QGroupBox* g : ui.ConfigGroups())
    EXPECT_TRUE(g->isHidden()) << g->title().toStdString();
  const int narrow = window.width();
  // The communication group sets the width of the left column.
  EXPECT_GE(ui.PanelKomunikacji->width(), kLeftColumnMinWidth);
  // Narrow: the left column and its margins, nothing else.
  EXPECT_LT(narrow, ui.PanelKomunikacji->width() + 100);

  ShowGroups(true);
  ASSERT_TRUE(WaitForWidthOtherThan(narrow));
  QTest::qWait(0);
  const int wide = window.width();
  EXPECT_GT(wide, narrow + 300);
  for (QGroupBox* g : ui.ConfigGroups()) {
    EXPECT_GE(window.rect().right(), g->geometry().right()) << g->title().toStdString();
  }

  // Hiding the groups must bring the window back to exactly its narrow width, not leave it wide.
  ShowGroups(false);
  ASSERT_TRUE(WaitForWidthOtherThan(wide));
  EXPECT_EQ(window.width(), narrow);
}

// Expected arrangement: the event log group on the left; then, left to right, the phone numbers
// and the two option groups; the sensor group below both option groups; and the inputs group below
// everything, left-aligned with the numbers and reaching at least as far right as the output
// options.
TEST_F(MainUiLayoutTest, ConfigurationGroupsKeepTheirArrangement) {
  ShowGroupsAndSettle();
  const QRect left = ui.GroupRejestr->geometry();
  const QRect numery = ui.GroupNumery->geometry();
  const QRect wejsc = ui.GroupOpcjeWejsc->geometry();
  const QRect wyjsc = ui.GroupOpcjeWyjsc->geometry();
  const QRect czujnik = ui.GroupCzujnik->geometry();
  const QRect wejscia = ui.GroupWejscia->geometry();

  EXPECT_GT(numery.left(), left.right());
  EXPECT_GT(wejsc.left(), numery.right());
  EXPECT_GT(wyjsc.left(), wejsc.right());
  EXPECT_GT(czujnik.top(), wejsc.bottom());
  EXPECT_GT(czujnik.top(), wyjsc.bottom());
  EXPECT_GT(czujnik.left(), numery.right());
  EXPECT_GT(wejscia.top(), numery.bottom());
  EXPECT_GT(wejscia.top(), czujnik.bottom());
  EXPECT_EQ(wejscia.left(), numery.left());
  EXPECT_GE(wejscia.right(), wyjsc.right());
}

// Groups are checked narrow, then wide. The Voice page is checked last because an inactive page is
// hidden and skipped by CollectControls.
TEST_F(MainUiLayoutTest, NothingClippedOrOverlappingInAnyGroup) {
  for (QGroupBox* g : VisibleGroups())
    ExpectTidy(g);
  ShowGroupsAndSettle();
  for (QGroupBox* g : VisibleGroups())
    ExpectTidy(g);
  ui.TabSMSVoice->setCurrentIndex(TMainUi::kTabVoice);
  QTest::qWait(0);
  ExpectTidy(ui.GroupOpcjeWejsc);
}

// Values the device sends later must fit without moving the window.
TEST_F(MainUiLayoutTest, LongestLiveTextsFitWithoutResizingTheWindow) {
  const struct {
    QLabel* label;
    const char16_t* text;
  } labels[] = {
      {ui.LabelSMS, u"255 z"},
      {ui.LabelVoice, u"255 z"},
      {ui.LabelZd, u"Zd: 255"},
      {ui.Batile, u"255%"},
      {ui.TextWersja, u"TQ-7 v 21.7"},
      {ui.StatusBarPanel, u"Logowanie do sieci GSM"},
      {ui.StatusBarPanel, u"Połączony z siecią GSM"},
      {ui.StatusBarPanel, u"Załączenie modemu GSM"},
  };
  const struct {
    QLineEdit* edit;
    const char16_t* text;
  } edits[] = {
      {ui.Temp1, u"255.99"},
      {ui.Ubat, u"Naladowana"},
      {ui.Ubat, u"Ladowanie"},
      {ui.Uzs, u"Brak"},
      {ui.Edit_status, u"POŁĄCZONY"},
      {ui.Edit_logon, u"ZALOGOWANY"},
      {ui.Edit_T1Min, u"-128"},
      {ui.Edit_T1Max, u"+127"},
      {ui.Edit_T1Korekta, u"-31,75"},
      {ui.TempZapisz, u"255"},
      {ui.Edit_pin, u"0000"},
      {ui.Edit_haslo, u"0000"},
      {ui.Edit_Tel1, u"+480000000000"},
      {ui.Edit_operator, u"+48000000000"},
      {ui.Edit_Out1zal, u"WWWW"},
      {ui.Out1Czas, u"99"},
      {ui.IleTest, u"99"},
      {ui.Edit_LimitSMS, u"99"},
  };
  // After the window settles, the longest expected texts are set. Labels are re-laid out after
  // each one, and edits are measured against TextRoom. At the end the window size must not have
  // changed, so every layout must have reserved the room up front.
  ShowGroupsAndSettle();
  const QSize shown = window.size();
  for (const auto& c : labels) {
    c.label->setText(QString::fromUtf16(c.text));
    QTest::qWait(0);
    EXPECT_GE(c.label->width(), c.label->sizeHint().width()) << c.label->objectName().toStdString();
  }
  for (const auto& c : edits) {
    c.edit->setText(QString::fromUtf16(c.text));
    EXPECT_GE(TextRoom(c.edit), c.edit->fontMetrics().horizontalAdvance(c.edit->text()))
        << c.edit->objectName().toStdString();
  }
  QTest::qWait(0);
  EXPECT_EQ(window.size(), shown);
}

// Each spin button must start at most 8 pixels right of its field, have its centre within 2 pixels
// of the field's centre vertically, and have both arrow buttons more than 3 pixels tall.
TEST_F(MainUiLayoutTest, SpinButtonsStandRightOfTheirFields) {
  ShowGroupsAndSettle();
  const struct {
    TSpinButton* spin;
    QLineEdit* field;
  } cases[] = {{ui.SpinButton1, ui.Edit_T1Max},
               {ui.SpinButton2, ui.Edit_T1Min},
               {ui.SpinButton3, ui.Edit_T1Korekta},
               {ui.SpinButton4, ui.TempZapisz}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spin->objectName().toStdString());
    const QRect spin(c.spin->mapTo(&window, QPoint(0, 0)), c.spin->size());
    const QRect field(c.field->mapTo(&window, QPoint(0, 0)), c.field->size());
    EXPECT_GT(spin.left(), field.right());
    EXPECT_LE(spin.left() - field.right(), 8);
    EXPECT_NEAR(spin.center().y(), field.center().y(), 2);
    EXPECT_GT(c.spin->UpButton()->height(), 3);
    EXPECT_GT(c.spin->DownButton()->height(), 3);
  }
}

}  // namespace
