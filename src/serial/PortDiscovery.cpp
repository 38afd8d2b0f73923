#include "PortDiscovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace PortDiscovery {
namespace {

const QStringList kUartDrivers = {QStringLiteral("serial8250"), QStringLiteral("serial")};
constexpr int ProductSearchDepth = 4;
// Newer kernels put port and controller nodes of their own between a UART's
// tty and the device that carries the real driver.
const QString kSerialBaseBus = QStringLiteral("/bus/serial-base/");
constexpr int SerialBaseDepth = 3;

struct Driver {
  QString name;
  bool serialBase = false;
};

Driver DriverOf(const QDir& device) {
  const QString target = QFileInfo(device.filePath(QStringLiteral("driver"))).symLinkTarget();
  return {QFileInfo(target).fileName(), target.contains(kSerialBaseBus)};
}

// The driver behind a tty's device, past the serial core's own nodes.
QString RealDriver(const QString& deviceDir) {
  QDir device(QFileInfo(deviceDir).canonicalFilePath());
  Driver driver = DriverOf(device);
  for (int level = 0; level < SerialBaseDepth && driver.serialBase && device.cdUp(); ++level) {
    driver = DriverOf(device);
  }
  return driver.serialBase ? QString() : driver.name;
}

QString ReadLine(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.readLine(256)).trimmed();
}

// The serial core's "type" attribute: 0 (PORT_UNKNOWN) when no UART answered
// at that address. Unreadable counts as not fitted.
bool UartFitted(const QString& ttyEntry) {
  bool ok = false;
  const int type = ReadLine(ttyEntry + QStringLiteral("/type")).toInt(&ok);
  return ok && type > 0;
}

// USB adapters keep their product text a few levels above the tty's device.
QString UsbProduct(const QString& deviceDir) {
  QDir dir(QFileInfo(deviceDir).canonicalFilePath());
  for (int level = 0; level < ProductSearchDepth && !dir.isRoot(); ++level) {
    const QString product = ReadLine(dir.filePath(QStringLiteral("product")));
    if (!product.isEmpty())
      return product;
    if (!dir.cdUp())
      break;
  }
  return {};
}

// The fallback folder lives in the shared /tmp: a link that another user
// planted there could lead to their own pty, which would then be sent the
// password at the next login. So only a real folder of ours that nobody else
// may write to is trusted.
bool PrivateFolder(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

void SortNaturally(QList<PortInfo>& ports) {
  std::stable_sort(ports.begin(), ports.end(), [](const PortInfo& a, const PortInfo& b) {
    return NaturalLess(a.name, b.name);
  });
}

}  // namespace

bool NaturalLess(const QString& a, const QString& b) {
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i].isDigit() && b[j].isDigit()) {
      qsizetype ie = i, je = j;
      while (ie < a.size() && a[ie].isDigit())
        ++ie;
      while (je < b.size() && b[je].isDigit())
        ++je;
      // Compare digit runs by value: strip leading zeros, then length, then text.
      QStringView da = QStringView(a).mid(i, ie - i), db = QStringView(b).mid(j, je - j);
      while (da.size() > 1 && da.front() == u'0')
        da = da.mid(1);
      while (db.size() > 1 && db.front() == u'0')
        db = db.mid(1);
      if (da.size() != db.size())
        return da.size() < db.size();
      if (const int c = da.compare(db); c != 0)
        return c < 0;
      i = ie;
      j = je;
    } else {
      if (a[i] != b[j])
        return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  return a.size() - i < b.size() - j;
}

QList<PortInfo> ListSystemPorts(const QString& sysClassTty, const QString& devFolder) {
  QList<PortInfo> ports;
  const QDir classDir(sysClassTty);
  const QStringList entries =
      classDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
  for (const QString& entry : entries) {
    const QString deviceDir = classDir.filePath(entry + QStringLiteral("/device"));
    if (!QFileInfo::exists(deviceDir))
      continue;  // virtual consoles, pseudo-terminals
    const QString driver = RealDriver(deviceDir);
    if (driver.isEmpty())
      continue;
    if (kUartDrivers.contains(driver) && !UartFitted(classDir.filePath(entry)))
      continue;
    const QString path = QDir(devFolder).filePath(entry);
    const QString product = UsbProduct(deviceDir);
    ports.append(
        {path, product.isEmpty() ? driver : QStringLiteral("%1 (%2)").arg(driver, product)});
  }
  SortNaturally(ports);
  return ports;
}

QList<PortInfo> ListVirtualPorts(const QString& folder) {
  const QString clean = QDir::cleanPath(folder);
  if (!PrivateFolder(clean) || !PrivateFolder(QFileInfo(clean).path()))
    return {};
  QList<PortInfo> ports;
  const QDir dir(clean);
  const QFileInfoList links =
      dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
  for (const QFileInfo& link : links) {
    if (link.isSymLink())
      ports.append({link.filePath(), link.fileName()});
  }
  SortNaturally(ports);
  return ports;
}

QString VirtualPortsFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty())
    return runtime + QStringLiteral("/tq7/ports");
  return QStringLiteral("/tmp/tq7-%1/ports").arg(getuid());
}

QStringList WatchedFolders() {
  return {QStringLiteral("/dev"), VirtualPortsFolder()};
}

QList<PortInfo> ListAllPorts() {
  return ListSystemPorts(QStringLiteral("/sys/class/tty"), QStringLiteral("/dev")) +
         ListVirtualPorts(VirtualPortsFolder());
}

}  // namespace PortDiscovery
