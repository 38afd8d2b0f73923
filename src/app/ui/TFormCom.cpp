/*
 * Builds the frameless tool window that says a serial port is being opened: a raised panel with
 * one centred label, padded 16 pixels on every side. It is shown without being activated and
 * refuses focus, so keyboard input stays with the main window. Its size is fixed to its contents
 * and it is centred over its parent when the program shows it.
 */
#include "app/ui/TFormCom.h"

#include <QFrame>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/ui/CentreOnParent.h"

namespace {

constexpr int kPadding = 16;

}  // namespace

TFormCom::TFormCom(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("FormCom"));
  // The window flag keeps the focus from the window system; this attribute keeps show() from
  // activating it.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(2);
  Label1 = new QLabel(QStringLiteral("Trwa otwieranie portu COM"), panel);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignCenter);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  panelLayout->addWidget(Label1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel);
  // Fixed from the hint of the initial text; a later change of the label does not resize the
  // window.
  setFixedSize(sizeHint());
}

void TFormCom::showEvent(QShowEvent* event) {
  if (!event->spontaneous())
    CentreOnParent(this);
  QWidget::showEvent(event);
}
