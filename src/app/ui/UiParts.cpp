/*
 * Builds the common Qt controls with their object name, tooltip and settings already applied, and
 * sizes line edits and labels to sample texts. LineEditWidth asks the edit's style how wide a
 * frame must be around a text of a given width. Both MakeEdit and the line-edit ReserveWidth rely
 * on it, so a field sized this way shows its widest text whole.
 */
#include "app/ui/UiParts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <algorithm>

namespace uiparts {

namespace {

// QLineEdit keeps this many pixels between its frame and the text on each side.
constexpr int kLineEditInnerMargin = 2;
// Room for the text cursor, and a little air so text does not touch the frame.
constexpr int kCursorRoom = 6;

}  // namespace

// Adds the text's advance, QLineEdit's inner margin on both sides, the edit's text margins and the
// cursor room, then lets the style add its frame; with an advance of 40 and no text margins, the
// content width is 40 + 4 + 6 = 50 before the frame.
int LineEditWidth(const QLineEdit* edit, QStringView text) {
  const QFontMetrics fm = edit->fontMetrics();
  const QMargins tm = edit->textMargins();
  const int inner = fm.horizontalAdvance(text.toString()) + 2 * kLineEditInnerMargin + tm.left() +
                    tm.right() + kCursorRoom;
  QStyleOptionFrame opt;
  opt.initFrom(edit);
  opt.lineWidth =
      edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
  opt.midLineWidth = 0;
  opt.state |= QStyle::State_Sunken;
  return edit->style()
      ->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inner, fm.height()), edit)
      .width();
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const EditOptions& o) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  if (o.maxLength > 0)
    e->setMaxLength(o.maxLength);
  e->setText(o.text.toString());
  if (!o.hint.isEmpty())
    e->setToolTip(o.hint.toString());
  e->setReadOnly(o.readOnly);
  if (o.centred)
    e->setAlignment(Qt::AlignCenter);
  // The width is measured once here, with the font the edit has now; stretch lets the layout widen
  // the field past that width, otherwise the width is fixed.
  if (!o.widthSample.isEmpty()) {
    const int w = LineEditWidth(e, o.widthSample);
    if (o.stretch) {
      e->setMinimumWidth(w);
    } else {
      e->setFixedWidth(w);
    }
  }
  return e;
}

QLabel* MakeLabel(QWidget* parent, QStringView text, const char* name) {
  auto* l = new QLabel(text.toString(), parent);
  if (name != nullptr)
    l->setObjectName(QLatin1String(name));
  return l;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QStringView text, QStringView hint) {
  auto* b = new QPushButton(text.toString(), parent);
  b->setObjectName(QLatin1String(name));
  if (!hint.isEmpty())
    b->setToolTip(hint.toString());
  // Buttons are not default buttons of a dialog; this keeps them compact.
  b->setAutoDefault(false);
  return b;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, QStringView text, QStringView hint) {
  auto* c = new QCheckBox(text.toString(), parent);
  c->setObjectName(QLatin1String(name));
  if (!hint.isEmpty())
    c->setToolTip(hint.toString());
  return c;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, QStringView title) {
  auto* g = new QGroupBox(title.toString(), parent);
  g->setObjectName(QLatin1String(name));
  return g;
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                            QStringView hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  // The parent's style supplies the icon, so parent must not be null.
  b->setIcon(parent->style()->standardIcon(icon, nullptr, parent));
  b->setToolTip(hint.toString());
  b->setAutoRaise(true);
  // Speed buttons never take the focus, so a field being edited keeps it.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// Measures each text by setting it on the label and reading sizeHint, then puts the current text
// back; the current text also counts toward the minimum width.
void ReserveWidth(QLabel* label, std::initializer_list<QStringView> texts) {
  const QString current = label->text();
  int widest = 0;
  for (QStringView t : texts) {
    label->setText(t.toString());
    widest = std::max(widest, label->sizeHint().width());
  }
  label->setText(current);
  label->setMinimumWidth(std::max(widest, label->sizeHint().width()));
}

void ReserveWidth(QLineEdit* edit, std::initializer_list<QStringView> texts) {
  int widest = 0;
  for (QStringView t : texts)
    widest = std::max(widest, LineEditWidth(edit, t));
  // The widest sample fixes the width; an empty list fixes it at 0.
  edit->setFixedWidth(widest);
}

}  // namespace uiparts
