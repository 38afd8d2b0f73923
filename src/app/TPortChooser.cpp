/*
 * Keeps the port combo, the port list window and the chosen port in step. PortNames and
 * DeviceNames are parallel lists, with entry i of one belonging to entry i of the other. Fill
 * rebuilds both lists and the combo from the lister, and ShowInListWindow copies them into the
 * list window, so it must run after Fill. User picks go through ComComboChange to
 * hooks_.applyPort. Folder changes restart the settle timer, which then runs FollowCable once.
 */
#include "TPortChooser.h"

#include <QAbstractItemView>

#include <algorithm>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "FocusWatcher.h"
#include "app/ui/TFormJakieCOM.h"
#include "app/ui/TMainUi.h"
#include "serial/PortWatcher.h"

namespace {
// Pixels added to the widest entry's width when sizing the drop-down.
constexpr int kPopupMargin = 24;

// Adapters and fitted UARTs are device nodes; simulators publish links
// elsewhere.
bool IsRealPort(const QString& name) {
  return name.startsWith(QStringLiteral("/dev/"));
}
}  // namespace

TPortChooser::TPortChooser(TMainUi& ui, TFormJakieCOM& list, PortLister lister,
                           QStringList watchedFolders, Hooks hooks, QObject* parent)
    : QObject(parent), ui_(ui), list_(list), lister_(std::move(lister)), hooks_(std::move(hooks)) {
  // Each Changed restarts this single-shot timer, so a burst of events 50 ms apart yields one
  // FollowCable, 200 ms after the last event.
  settle_.setSingleShot(true);
  settle_.setInterval(SettleMs);
  connect(&settle_, &QTimer::timeout, this, [this] { hooks_.guarded([&] { FollowCable(); }); });
  auto* watcher = new PortWatcher(std::move(watchedFolders), this);
  connect(watcher, &PortWatcher::Changed, &settle_, qOverload<>(&QTimer::start));
  connect(ui_.ComCombo, &QComboBox::activated, this,
          [this](int index) { hooks_.guarded([&] { ComComboChange(index); }); });
  // A refresh may move an open port to another device: not inside an
  // exchange with the device.
  connect(ui_.ButtonCom, &QPushButton::clicked, this,
          [this] { hooks_.command([&] { ButtonComClick(); }); });
  connect(list_.Button1, &QPushButton::clicked, this,
          [this] { hooks_.command([&] { ButtonComClick(); }); });
  FocusWatcher::OnLeave(*ui_.ComCombo, [this] { hooks_.guarded([&] { ComComboExit(); }); });
}

void TPortChooser::ListSerialPorts() {
  Fill(lister_());
}

void TPortChooser::Fill(const QList<PortDiscovery::PortInfo>& ports) {
  PortNames.clear();
  DeviceNames.clear();
  for (const auto& port : ports) {
    PortNames.append(port.name);
    DeviceNames.append(port.device);
  }
  QComboBox* combo = ui_.ComCombo;
  combo->clear();
  combo->addItems(PortNames);
  // Nothing is chosen after a refill; the callers pick an entry, and until then ComComboExit would
  // disable POŁĄCZ.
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
  // With no ports listed, item 0 does not exist, its text is empty, and POŁĄCZ stays disabled.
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
  // An index of -1 means no entry is chosen, so there is nothing to apply.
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
  ShowInListWindow();
}

void TPortChooser::ShowInListWindow() {
  list_.PortyCom->clear();
  list_.DevCom->clear();
  for (qsizetype i = 0; i < PortNames.size(); ++i) {
    list_.PortyCom->appendPlainText(PortNames[i]);
    list_.DevCom->appendPlainText(DeviceNames[i]);
  }
}

void TPortChooser::FollowCable() {
  if (hooks_.connected())
    return;
  const QList<PortDiscovery::PortInfo> ports = lister_();
  QStringList names;
  for (const auto& port : ports)
    names.append(port.name);
  // The same names in the same order: the combo and the user's choice are left untouched.
  if (names == PortNames)
    return;

  // Read before Fill, which clears the combo and with it the current choice.
  const QString chosen =
      ui_.ComCombo->currentIndex() >= 0 ? ui_.ComCombo->currentText() : QString();
  // Checked on the old list, before Fill replaces PortNames.
  const bool hadRealPort = std::any_of(PortNames.cbegin(), PortNames.cend(), IsRealPort);
  const QStringList before = PortNames;
  Fill(ports);

  // For example, the old list {"/tmp/sim"} with "/tmp/sim" chosen and the new list {"/tmp/sim",
  // "/dev/ttyUSB0"} give index 0. The old list had no real port, so the newly listed /dev/ttyUSB0
  // wins with index 1.
  qsizetype index = names.indexOf(chosen);
  if (!hadRealPort) {
    const auto plugged = std::find_if(names.cbegin(), names.cend(), [&](const QString& name) {
      return IsRealPort(name) && !before.contains(name);
    });
    if (plugged != names.cend())
      index = plugged - names.cbegin();
  }
  // If the chosen port is gone, the first entry is taken. An empty list leaves -1, which disables
  // POŁĄCZ.
  if (index < 0 && !names.isEmpty())
    index = 0;
  ui_.Button_polacz->setEnabled(index >= 0);
  if (index >= 0) {
    ui_.ComCombo->setCurrentIndex(int(index));
    ShowChoice();
    hooks_.applyPort(names[index]);
  }
  if (list_.isVisible())
    ShowInListWindow();
}

void TPortChooser::Choose(const QString& name) {
  const int index = ui_.ComCombo->findText(name);
  if (index < 0)
    return;
  ui_.ComCombo->setCurrentIndex(index);
  // setCurrentIndex does not emit activated, so the pick's handler is called directly.
  hooks_.guarded([&] { ComComboChange(index); });
}

TPortChooser::PortLister TPortChooser::WithPort(PortLister lister, const QString& port) {
  if (port.isEmpty())
    return lister;
  return [lister = std::move(lister), port] {
    QList<PortDiscovery::PortInfo> ports = lister();
    const bool listed = std::any_of(ports.cbegin(), ports.cend(),
                                    [&](const auto& info) { return info.name == port; });
    // The unlisted port goes to the front, so SelectFirstPort picks it. "--port" stands in its
    // device column.
    if (!listed)
      ports.prepend({port, QStringLiteral("--port")});
    return ports;
  };
}
