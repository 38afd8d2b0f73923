#include "TPortChooser.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/ui/TFormJakieCOM.h"
#include "app/ui/TMainUi.h"
#include "serial/TComPort.h"

namespace {
constexpr int kPopupMargin = 24;
}  // namespace

TPortChooser::TPortChooser(TMainUi& ui, TComPort& port, TFormJakieCOM& list, PortLister lister,
                           Guard guard, QObject* parent)
    : QObject(parent),
      ui_(ui),
      port_(port),
      list_(list),
      lister_(std::move(lister)),
      guard_(std::move(guard)) {
  connect(ui_.ComCombo, &QComboBox::activated, this,
          [this](int index) { guard_([&] { ComComboChange(index); }); });
  connect(ui_.ButtonCom, &QPushButton::clicked, this,
          [this] { guard_([&] { ButtonComClick(); }); });
  connect(list_.Button1, &QPushButton::clicked, this,
          [this] { guard_([&] { ButtonComClick(); }); });
  ui_.ComCombo->installEventFilter(this);
}

bool TPortChooser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_.ComCombo && event->type() == QEvent::FocusOut) {
    guard_([&] { ComComboExit(); });
  }
  return QObject::eventFilter(watched, event);
}

void TPortChooser::ListSerialPorts() {
  const QList<PortDiscovery::PortInfo> ports = lister_();
  PortNames.clear();
  DeviceNames.clear();
  for (const auto& port : ports) {
    PortNames.append(port.name);
    DeviceNames.append(port.device);
  }
  QComboBox* combo = ui_.ComCombo;
  combo->clear();
  combo->addItems(PortNames);
  combo->setCurrentIndex(-1);
  // Long paths are cut in the closed list: the drop-down and the hints show
  // them whole, with the device behind each.
  for (qsizetype i = 0; i < PortNames.size(); ++i) {
    combo->setItemData(int(i), QStringLiteral("%1\n%2").arg(PortNames[i], DeviceNames[i]),
                       Qt::ToolTipRole);
  }
  combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + kPopupMargin);
}

void TPortChooser::SelectFirstPort() {
  ui_.Button_polacz->setEnabled(false);
  ListSerialPorts();
  const QString first = ui_.ComCombo->itemText(0);
  if (first.isEmpty())
    return;
  ui_.ComCombo->setCurrentIndex(0);
  ShowChoice();
  port_.SetPort(first);
  ui_.Button_polacz->setEnabled(true);
}

void TPortChooser::ComComboChange(int index) {
  if (index < 0)
    return;
  ui_.Button_polacz->setEnabled(true);
  ShowChoice();
  port_.SetPort(ui_.ComCombo->itemText(index));
}

void TPortChooser::ShowChoice() {
  ui_.ComCombo->setToolTip(ui_.ComCombo->currentData(Qt::ToolTipRole).toString());
}

void TPortChooser::ComComboExit() {
  if (ui_.ComCombo->currentIndex() < 0)
    ui_.Button_polacz->setEnabled(false);
}

void TPortChooser::ButtonComClick() {
  list_.show();
  SelectFirstPort();
  list_.PortyCom->clear();
  list_.DevCom->clear();
  for (qsizetype i = 0; i < PortNames.size(); ++i) {
    list_.PortyCom->appendPlainText(PortNames[i]);
    list_.DevCom->appendPlainText(DeviceNames[i]);
  }
}
