// Builds a small fake sysfs tree and a folder of port links from arbitrary
// bytes (odd names, odd type files and product texts, links pointing
// anywhere) and lists the ports in it.
#include <cstddef>
#include <cstdint>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "serial/PortDiscovery.h"

namespace {

// Takes a length-prefixed piece of the input.
QByteArray Take(const std::uint8_t*& data, std::size_t& size) {
  if (size == 0)
    return {};
  const std::size_t length = std::min<std::size_t>(data[0] % 24, size - 1);
  QByteArray piece(reinterpret_cast<const char*>(data + 1), qsizetype(length));
  data += length + 1;
  size -= length + 1;
  return piece;
}

// A name the file system takes: no separators, no NULs, not "." or "..".
QString FileName(QByteArray bytes) {
  bytes.replace('/', '_').replace('\0', '_');
  if (bytes.isEmpty() || bytes == "." || bytes == "..")
    bytes.prepend("tty");
  return QString::fromLocal8Bit(bytes);
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // In memory where the system has it: a tree a run is quick to make.
  const QString memory = QStringLiteral("/dev/shm");
  QTemporaryDir root(QFileInfo(memory).isWritable() ? memory + QStringLiteral("/tq7-fuzz-XXXXXX")
                                                     : QString());
  if (!root.isValid())
    return 0;
  QDir base(root.path());
  base.mkpath(QStringLiteral("class/tty"));
  base.mkpath(QStringLiteral("devices"));
  base.mkpath(QStringLiteral("dev"));
  base.mkpath(QStringLiteral("tq7/ports"));
  QFile::setPermissions(base.filePath(QStringLiteral("tq7")), QFile::ReadOwner |
                                                                 QFile::WriteOwner |
                                                                 QFile::ExeOwner);
  QFile::setPermissions(base.filePath(QStringLiteral("tq7/ports")),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  for (int entry = 0; entry < 4 && size > 0; ++entry) {
    const QString tty = FileName(Take(data, size));
    const QString driver = FileName(Take(data, size));
    const QByteArray type = Take(data, size);
    const QByteArray product = Take(data, size);
    const QString device = base.filePath(QStringLiteral("devices/%1/%2").arg(entry).arg(tty));
    base.mkpath(device);
    base.mkpath(QStringLiteral("drivers/") + driver);
    QFile::link(base.filePath(QStringLiteral("drivers/") + driver), device + QStringLiteral("/driver"));
    Write(QFileInfo(device).path() + QStringLiteral("/product"), product);
    base.mkpath(QStringLiteral("class/tty/") + tty);
    QFile::link(device, base.filePath(QStringLiteral("class/tty/%1/device").arg(tty)));
    Write(base.filePath(QStringLiteral("class/tty/%1/type").arg(tty)), type);
    // A link among the simulators' ports, pointing wherever the bytes say.
    QFile::link(QString::fromLocal8Bit(Take(data, size)),
                base.filePath(QStringLiteral("tq7/ports/") + tty));
  }

  const auto system = PortDiscovery::ListSystemPorts(base.filePath(QStringLiteral("class/tty")),
                                                     base.filePath(QStringLiteral("dev")));
  const auto virtualPorts = PortDiscovery::ListVirtualPorts(base.filePath(QStringLiteral("tq7/ports")));
  if (system.size() > 4 || virtualPorts.size() > 4)
    __builtin_trap();
  return 0;
}
