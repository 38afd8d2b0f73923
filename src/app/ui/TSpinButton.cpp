/*
 * Stacks an up and a down arrow button in a margin-free vertical layout and re-emits their clicks
 * as UpClick and DownClick; because of auto-repeat, a held button emits clicked again and again.
 */
#include "app/ui/TSpinButton.h"

#include <QFontMetrics>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 16;

QToolButton* MakeArrow(QWidget* parent, const char* name, Qt::ArrowType arrow) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setArrowType(arrow);
  // Held down, a button keeps stepping.
  b->setAutoRepeat(true);
  b->setFocusPolicy(Qt::NoFocus);
  // Ignored lets the layout split the widget's height between the two buttons, whatever their own
  // size hints say.
  b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  b->setMinimumSize(kWidth, 4);
  return b;
}

}  // namespace

TSpinButton::TSpinButton(QWidget* parent)
    : QWidget(parent),
      Up_(MakeArrow(this, "UpButton", Qt::UpArrow)),
      Down_(MakeArrow(this, "DownButton", Qt::DownArrow)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Up_);
  layout->addWidget(Down_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(Up_, &QToolButton::clicked, this, &TSpinButton::UpClick);
  connect(Down_, &QToolButton::clicked, this, &TSpinButton::DownClick);
}

// With a font 13 pixels high, this gives 16 by 23.
QSize TSpinButton::sizeHint() const {
  // About the height of a one-line field.
  return {kWidth, fontMetrics().height() + 10};
}

QSize TSpinButton::minimumSizeHint() const {
  return {kWidth, 8};
}
