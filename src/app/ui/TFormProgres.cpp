/*
 * Builds the frameless tool window that shows a configuration transfer: a raised panel with a
 * caption and a percentage bar drawn in navy. The panel starts hidden, to be shown by the owner
 * while a transfer runs. The window size is fixed while the panel is still visible, so showing or
 * hiding the panel never resizes the window; the window is centred over its parent when the
 * program shows it.
 */
#include "app/ui/TFormProgres.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/ui/CentreOnParent.h"
#include "app/ui/Colours.h"

namespace {

constexpr int kBarMinWidth = 240;

}  // namespace

TFormProgres::TFormProgres(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FormProgres"));

  Panel_bar = new QFrame(this);
  Panel_bar->setObjectName(QStringLiteral("Panel_bar"));
  Panel_bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel_bar->setLineWidth(2);
  Label_Bar = new QLabel(QStringLiteral("Pobieram konfiguracje"), Panel_bar);
  Label_Bar->setObjectName(QStringLiteral("Label_Bar"));
  Label_Bar->setAlignment(Qt::AlignCenter);
  Bar = new QProgressBar(Panel_bar);
  Bar->setObjectName(QStringLiteral("Bar"));
  Bar->setRange(0, 100);
  Bar->setValue(0);
  // The bar's text is the percentage of its 0–100 range: a value of 37 reads 37%.
  Bar->setFormat(QStringLiteral("%p%"));
  Bar->setMinimumWidth(kBarMinWidth);
  QPalette p = Bar->palette();
  // The filled part of a progress bar is drawn in the Highlight role.
  p.setColor(QPalette::Highlight, kNavy);
  Bar->setPalette(p);

  auto* panelLayout = new QVBoxLayout(Panel_bar);
  panelLayout->addWidget(Label_Bar);
  panelLayout->addWidget(Bar);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Panel_bar);

  // The window keeps its size whether or not the panel is shown.
  setFixedSize(sizeHint());
  // Hidden only after the size is fixed; hidden first, the size hint would leave out the panel.
  Panel_bar->hide();
}

void TFormProgres::showEvent(QShowEvent* event) {
  if (!event->spontaneous())
    CentreOnParent(this);
  QWidget::showEvent(event);
}
