#pragma once

#include <QList>
#include <QString>

#include <functional>

// The serial ports present: the system's own (from sysfs), then the virtual
// ports that simulators publish as symbolic links in one folder.
namespace PortDiscovery {

struct PortInfo {
  QString name;    // what the port is opened by: a device path
  QString device;  // the system's name for it: driver and product
  bool operator==(const PortInfo&) const = default;
};

// Decides whether a legacy UART device node has real hardware behind it.
using UartProbe = std::function<bool(const QString& devicePath)>;

// Every tty class entry with a device whose driver is not a virtual one;
// 8250-family ports only when the probe finds hardware. Natural order.
QList<PortInfo> ListSystemPorts(const QString& sysClassTty, const QString& devFolder,
                                const UartProbe& probe);
// Each symbolic link in the folder, in natural order.
QList<PortInfo> ListVirtualPorts(const QString& folder);

// The folder simulators publish their ports in.
QString VirtualPortsFolder();

// Asks the driver (TIOCGSERIAL) whether a UART is fitted.
bool ProbeUart(const QString& devicePath);

// The system's ports and then the virtual ones, from the real roots.
QList<PortInfo> ListAllPorts();

// "ttyS2" before "ttyS10".
bool NaturalLess(const QString& a, const QString& b);

}  // namespace PortDiscovery
