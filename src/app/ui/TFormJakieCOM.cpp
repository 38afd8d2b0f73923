/*
 * Builds the "Porty COM" dialog: a caption, two read-only text boxes side by side for port names
 * and device names, and a refresh button. Lines are not wrapped, so a long name scrolls sideways
 * instead of breaking. Each box starts with its own name as text for the owner to replace, and is
 * widened to fit a sample long entry. The dialog stays resizable, starts at its design size or
 * larger when the fonts need more, and is centred over its parent when the program shows it.
 */
#include "app/ui/TFormJakieCOM.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

#include "app/ui/CentreOnParent.h"

namespace {

// Design size of the whole dialog: a starting size, not a limit.
constexpr QSize kMinimumClientSize{281, 202};
constexpr QSize kPortBoxSize{81, 137};
constexpr QSize kDeviceBoxSize{185, 137};
// Typical long entries: a simulator's link and a USB adapter's name.
const char16_t* const kPortSample = u"/run/user/1000/tq7/ports/tq7sim";
const char16_t* const kDeviceSample = u"ftdi_sio (FT232R USB UART)";
// Added to the sample's text width so the entry stays clear of the box edges.
constexpr int kBoxTextMargin = 24;

// Wide enough for the sample line, never narrower than the design size.
void FitSample(QPlainTextEdit* box, const char16_t* sample) {
  // A sample 170 pixels wide needs 194; against a design minimum of 185 the box becomes 194 wide,
  // while a 150-pixel sample leaves it at 185.
  const int width =
      box->fontMetrics().horizontalAdvance(QString::fromUtf16(sample)) + kBoxTextMargin;
  box->setMinimumWidth(std::max(box->minimumWidth(), width));
}

QPlainTextEdit* MakeListBox(QWidget* parent, const char* name, const QString& firstLine,
                            QSize minimum) {
  auto* box = new QPlainTextEdit(firstLine, parent);
  box->setObjectName(QLatin1String(name));
  box->setReadOnly(true);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setMinimumSize(minimum);
  return box;
}

}  // namespace

TFormJakieCOM::TFormJakieCOM(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FormJakieCOM"));
  setWindowTitle(QStringLiteral("Porty COM"));

  Label1 = new QLabel(QStringLiteral("Dostępne porty COM w systemie"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  PortyCom = MakeListBox(this, "PortyCom", QStringLiteral("PortyCom"), kPortBoxSize);
  DevCom = MakeListBox(this, "DevCom", QStringLiteral("DevCom"), kDeviceBoxSize);
  FitSample(PortyCom, kPortSample);
  FitSample(DevCom, kDeviceSample);
  Button1 = new QPushButton(QStringLiteral("Odświerz"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  // Not auto-default, so Enter does not press the refresh button even while it has focus.
  Button1->setAutoDefault(false);

  auto* boxes = new QHBoxLayout;
  // No gap between the boxes, so they read as two columns of one list.
  boxes->setSpacing(0);
  // Equal stretch shares extra width evenly between the two boxes.
  boxes->addWidget(PortyCom, 1);
  boxes->addWidget(DevCom, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(boxes, 1);
  layout->addWidget(Button1);

  // The design size, unless the fonts need more.
  resize(layout->minimumSize().expandedTo(kMinimumClientSize));
}

void TFormJakieCOM::showEvent(QShowEvent* event) {
  if (!event->spontaneous())
    CentreOnParent(this);
  QDialog::showEvent(event);
}
