#include "TPortChooser.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "LeaveWatcher.h"
#include "app/ui/TFormJakieCOM.h"
#include "app/ui/TMainUi.h"

namespace {
constexpr int kPopupMargin = 24;
}  // namespace

TPortChooser::TPortChooser(TMainUi& ui, TFormJakieCOM& list, PortLister lister, Hooks hooks,
                           QObject* parent)
    : QObject(parent), ui_(ui), list_(list), lister_(std::move(lister)), hooks_(std::move(hooks)) {
  connect(ui_.ComCombo, &QComboBox::activated, this,
          [this](int index) { hooks_.guarded([&] { ComComboChange(index); }); });
  // A refresh may move an open port to another device: not inside an
  // exchange with the device.
  connect(ui_.ButtonCom, &QPushButton::clicked, this,
          [this] { hooks_.command([&] { ButtonComClick(); }); });
  connect(list_.Button1, &QPushButton::clicked, this,
          [this] { hooks_.command([&] { ButtonComClick(); }); });
  LeaveWatcher::Watch(*ui_.ComCombo, [this] { hooks_.guarded([&] { ComComboExit(); }); });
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
  // The window may disable it again: no new login over a logged-in session.
  ui_.Button_polacz->setEnabled(true);
  hooks_.applyPort(first);
}

void TPortChooser::ComComboChange(int index) {
  if (index < 0)
    return;
  ui_.Button_polacz->setEnabled(true);
  ShowChoice();
  hooks_.applyPort(ui_.ComCombo->itemText(index));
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
