// Colours set on each kind of widget read back and show on screen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <functional>
#include <memory>

#include "app/ui/Colours.h"

namespace {

// One widget kind under test: a name for the failure trace, a factory that builds a fresh widget,
// and an optional point at which the painted background can be sampled.
struct KindCase {
  const char* kind;
  std::function<std::unique_ptr<QWidget>()> make;
  // Where the background shows in a 160 × 40 widget, or null when the style
  // shades it (a button-like face) and no single pixel can be checked.
  std::function<QPoint(QWidget*)> backgroundAt;
};

// Sampling point for the kinds whose interior shows the background colour all the way across.
QPoint Centre(QWidget* w) {
  return w->rect().center();
}

// The table is rebuilt on each call, so every loop gets fresh factories. The plain QComboBox has a
// null point, so only its read-back is checked and not its pixels.
std::vector<KindCase> Kinds() {
  return {
      {"QLineEdit", [] { return std::make_unique<QLineEdit>(); }, Centre},
      {"QTextEdit", [] { return std::make_unique<QTextEdit>(); }, Centre},
      {"QPlainTextEdit", [] { return std::make_unique<QPlainTextEdit>(); }, Centre},
      {"QComboBox editable",
       [] {
         // An editable combo holds a line edit, so the sampling point is a third of the way
         // across, clear of the drop-down arrow. At 160 × 40 that point is (53, 20).
         auto c = std::make_unique<QComboBox>();
         c->setEditable(true);
         return c;
       },
       [](QWidget* w) { return QPoint(w->width() / 3, w->height() / 2); }},
      {"QComboBox", [] { return std::make_unique<QComboBox>(); }, nullptr},
      {"QLabel", [] { return std::make_unique<QLabel>(); }, Centre},
      {"QLabel framed",
       [] {
         auto l = std::make_unique<QLabel>();
         l->setFrameStyle(QFrame::Panel | QFrame::Raised);
         return l;
       },
       Centre},
      {"QCheckBox", [] { return std::make_unique<QCheckBox>(); },
       [](QWidget* w) { return QPoint(w->width() - 10, w->height() / 2); }},
      {"QFrame", [] { return std::make_unique<QFrame>(); }, Centre},
  };
}

TEST(Colours, BackgroundAndTextReadBackAndShowForEveryKind) {
  const QColor background(12, 200, 34);
  const QColor text(200, 10, 90);
  for (const KindCase& k : Kinds()) {
    SCOPED_TRACE(k.kind);
    std::unique_ptr<QWidget> w = k.make();
    // The fixed size matches the 160 × 40 for which the sampling points above were worked out.
    w->resize(160, 40);
    SetColour(w.get(), background);
    SetTextColour(w.get(), text);
    EXPECT_EQ(Colour(w.get()), background);
    EXPECT_EQ(TextColour(w.get()), text);
    // Disabled fields keep the colour that carries the meaning.
    w->setEnabled(false);
    EXPECT_EQ(Colour(w.get()), background);
    w->setEnabled(true);
    if (k.backgroundAt) {
      // grab() renders the widget into a pixmap, so this compares what the style actually painted,
      // not just the stored palette.
      const QImage image = w->grab().toImage();
      const QPoint at = k.backgroundAt(w.get());
      // pixel() returns a QRgb. Wrapping it in QColor makes it an opaque colour that can be
      // compared with background.
      EXPECT_EQ(QColor(image.pixel(at)), background) << at.x() << "," << at.y();
    }
  }
}

// A second call must win outright, whether it goes to a rich colour or back to the button face
// colour.
TEST(Colours, ChangingColourAgainReplacesTheFirst) {
  QLineEdit edit;
  SetColour(&edit, kRed);
  SetColour(&edit, kLightYellow);
  EXPECT_EQ(Colour(&edit), kLightYellow);
  QLabel panel;
  SetColour(&panel, kGreen);
  SetColour(&panel, ButtonFaceColour());
  EXPECT_EQ(Colour(&panel), ButtonFaceColour());
  // QWidget starts with autoFillBackground off. A label must still fill its own background after
  // the second call.
  EXPECT_TRUE(panel.autoFillBackground());
}

// Each named constant must equal exactly the RGB triple listed beside it.
TEST(Colours, NamedColoursHaveTheirValues) {
  const struct {
    QColor colour;
    int r, g, b;
  } cases[] = {{kGreen, 0, 255, 0},           {kRed, 255, 0, 0},
               {kGrey, 128, 128, 128},        {kLightGreen, 204, 255, 153},
               {kLightOrange, 255, 204, 153}, {kLightYellow, 255, 255, 153},
               {kSkyBlue, 166, 202, 240}};
  for (const auto& c : cases)
    EXPECT_EQ(c.colour, QColor(c.r, c.g, c.b));
}

// Setting a field back to the window colour makes it look untouched.
TEST(Colours, WindowColourIsTheColourOfAnUntouchedField) {
  QLineEdit untouched;
  EXPECT_EQ(Colour(&untouched), WindowColour());
}

}  // namespace
