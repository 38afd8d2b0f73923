/*
 * Builds the modal bootloader dialog: one raised panel holding a caption, a "Plik" button and a
 * START button, a label for the chosen file name and a progress gauge from 0 to 100. START begins
 * disabled and the gauge hidden; nothing here enables or shows them. The dialog is fixed to the
 * size of its contents and is centred over its parent when the program shows it.
 */
#include "app/ui/TFboot.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>

#include "app/ui/CentreOnParent.h"
#include "app/ui/UiParts.h"

using namespace uiparts;

namespace {

constexpr QSize kPanelMinimumSize{177, 113};
constexpr QSize kButtonMinimumSize{57, 25};
constexpr int kBarHeight = 17;

}  // namespace

TFboot::TFboot(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Fboot"));
  setWindowTitle(QStringLiteral("Bootloader"));
  setModal(true);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setMinimumSize(kPanelMinimumSize);
  Label1 = MakeLabel(Panel1, u"Aktualizacja frimware", "Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Button1 = MakeButton(Panel1, "Button1", u"Plik");
  ButtonStart = MakeButton(Panel1, "ButtonStart", u"START");
  // Stays disabled until the owner enables it.
  ButtonStart->setEnabled(false);
  for (QPushButton* b : {Button1, ButtonStart})
    b->setMinimumSize(kButtonMinimumSize);
  LabelNazwaPliku = MakeLabel(Panel1, {}, "LabelNazwaPliku");
  BarBoot = new QProgressBar(Panel1);
  BarBoot->setObjectName(QStringLiteral("BarBoot"));
  BarBoot->setRange(0, 100);
  BarBoot->setValue(0);
  // The gauge shows only its bar, with no percentage text.
  BarBoot->setTextVisible(false);
  BarBoot->setFixedHeight(kBarHeight);
  // Showing the gauge must not resize the window under the user's hand.
  QSizePolicy keep = BarBoot->sizePolicy();
  // A hidden widget normally gives up its room; keeping it means the fixed-size dialog does not
  // grow by the bar height when the gauge appears.
  keep.setRetainSizeWhenHidden(true);
  BarBoot->setSizePolicy(keep);
  // Hidden at start, yet its room is already reserved in the panel.
  BarBoot->hide();

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  // The stretch keeps "Plik" at the left edge and START at the right.
  buttons->addStretch(1);
  buttons->addWidget(ButtonStart);
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->addWidget(Label1);
  panelLayout->addLayout(buttons);
  panelLayout->addWidget(LabelNazwaPliku);
  panelLayout->addWidget(BarBoot);
  auto* layout = new QVBoxLayout(this);
  // No margins, so the raised panel fills the whole dialog.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Panel1);
  // Grows with a long file name, so the name is shown whole.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFboot::showEvent(QShowEvent* event) {
  if (!event->spontaneous())
    CentreOnParent(this);
  QDialog::showEvent(event);
}
