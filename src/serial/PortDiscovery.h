#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The serial ports present: the system's own (from sysfs), then the virtual
// ports that simulators publish as symbolic links in one folder.
namespace PortDiscovery {

struct PortInfo {
  QString name;    // what the port is opened by: a device path
  QString device;  // the system's name for it: driver and product
  bool operator==(const PortInfo&) const = default;
};

// Every tty class entry with a device whose driver is not a virtual one;
// 8250-family ports only when their "type" attribute names a fitted UART.
// Natural order. Only sysfs is read: no device node is opened, so a port in
// use stays listed and idle ports keep their modem lines.
QList<PortInfo> ListSystemPorts(const QString& sysClassTty, const QString& devFolder);
// Each symbolic link in the folder, in natural order. Nothing unless the
// folder and the one that holds it are real folders (no symbolic links) of
// this user that nobody else may write to.
QList<PortInfo> ListVirtualPorts(const QString& folder);

// The folder simulators publish their ports in.
QString VirtualPortsFolder();

// The folders whose entries come and go with the ports: the system's device
// nodes and the simulators' links.
QStringList WatchedFolders();

// The system's ports and then the virtual ones, from the real roots.
QList<PortInfo> ListAllPorts();

// "ttyS2" before "ttyS10".
bool NaturalLess(const QString& a, const QString& b);

}  // namespace PortDiscovery
