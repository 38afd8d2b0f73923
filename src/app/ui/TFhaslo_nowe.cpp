/*
 * Builds the modal password dialog: a labelled field limited to four characters, already filled
 * in, with "Zapisz" and "Anuluj" below it, all inside one raised panel. Only "Anuluj" is connected
 * here, rejecting the dialog; "Zapisz" is left to the owner. The dialog is fixed to the size of
 * its contents and is centred over its parent when the program shows it.
 */
#include "app/ui/TFhaslo_nowe.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "app/ui/CentreOnParent.h"
#include "app/ui/UiParts.h"

using namespace uiparts;

namespace {

// The longest password the field takes, given to MakeEdit as its maxLength.
constexpr int kPasswordLength = 4;

}  // namespace

TFhaslo_nowe::TFhaslo_nowe(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Fhaslo_nowe"));
  setWindowTitle(QStringLiteral("Fhaslo_nowe"));
  setModal(true);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Label1 = MakeLabel(Panel1, u"Nowe haslo :", "Label1");
  Edit_haslo_nowe =
      MakeEdit(Panel1, "Edit_haslo_nowe",
               {.maxLength = kPasswordLength, .text = u"6913", .widthSample = u"00000000"});
  // The label is tied to the field it names.
  Label1->setBuddy(Edit_haslo_nowe);
  Button1 = MakeButton(Panel1, "Button1", u"Zapisz");
  Button2 = MakeButton(Panel1, "Button2", u"Anuluj");
  // Enter in the field saves, as the caption of the first button promises.
  Button1->setDefault(true);
  // Rejecting gives exec() the Rejected result to its caller.
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

  auto* field = new QHBoxLayout;
  field->addWidget(Label1);
  field->addWidget(Edit_haslo_nowe);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->addLayout(field);
  panelLayout->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Panel1);
  // Fixed to the layout's size, so the user cannot resize the dialog.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFhaslo_nowe::showEvent(QShowEvent* event) {
  if (!event->spontaneous())
    CentreOnParent(this);
  QDialog::showEvent(event);
}
