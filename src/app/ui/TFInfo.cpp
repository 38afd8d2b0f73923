/*
 * Builds the fixed-size "Info" dialog: a bold centred title, six centred contact lines that can be
 * selected with the mouse, and an OK button that accepts the dialog. The dialog is centred over
 * its parent whenever the program itself shows it.
 */
#include "app/ui/TFInfo.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/ui/CentreOnParent.h"

namespace {

// A floor for the fixed size; the layout's size hint wins wherever the fonts need more.
constexpr QSize kMinimumClientSize{190, 189};

// Each entry becomes its own centred, selectable label below the title, in this order.
constexpr std::array<const char16_t*, 6> kContact{
    u"Przykładowa Elektronika Sp. z o.o.",
    u"ul. Żwirowa 17",
    u"90-001 Łódź",
    u"tel. +48 42 000 00 00",
    u"serwis@przykladowa-elektronika.example",
    u"www.przykladowa-elektronika.example",
};

}  // namespace

TFInfo::TFInfo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("FInfo"));
  setWindowTitle(QStringLiteral("Info"));

  Title = new QLabel(QStringLiteral("Konfigurator TQ-7 v1.0"), this);
  Title->setObjectName(QStringLiteral("Title"));
  QFont bold = Title->font();
  bold.setBold(true);
  Title->setFont(bold);
  Title->setAlignment(Qt::AlignCenter);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Title);
  layout->addSpacing(8);
  for (const char16_t* line : kContact) {
    auto* l = new QLabel(QString::fromUtf16(line), this);
    l->setAlignment(Qt::AlignCenter);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(l);
  }
  layout->addStretch(1);
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  // As the default button, OK is pressed by Enter anywhere in the dialog.
  ButtonOK->setDefault(true);
  layout->addWidget(ButtonOK);
  connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);

  // Each dimension takes the larger of hint and floor: a hint of 170×220 gives a fixed size of
  // 190×220.
  setFixedSize(sizeHint().expandedTo(kMinimumClientSize));
}

void TFInfo::showEvent(QShowEvent* event) {
  // A spontaneous show, coming from the window system such as a restore, keeps the place the user
  // left the window in.
  if (!event->spontaneous())
    CentreOnParent(this);
  QDialog::showEvent(event);
}
