/*
 * Checks PortDiscovery's listing of serial ports and of virtual ports without touching the real
 * system. FakeSysfs builds a tty class tree in a temporary folder, with device folders and driver
 * links, and ListSystemPorts is given that class folder and a device folder. It is expected to
 * return device paths paired with driver names, with a product name in parentheses when one is
 * present, in natural order. ListVirtualPorts is expected to read the symbolic links of a folder
 * only when that folder and its parent are private and neither is itself a link.
 * VirtualPortsFolder and NaturalLess are checked directly.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include "serial/PortDiscovery.h"
#include "support/QtPrinters.h"

namespace {

using PortDiscovery::PortInfo;

// A fake /sys/class/tty: each entry a folder with an optional device link to
// a device folder whose driver link names the driver.
class FakeSysfs {
 public:
  // class/tty holds the entries, devices holds the device folders, and bus/drivers holds the
  // folders that the driver links point at.
  FakeSysfs() {
    QDir(root.path()).mkpath("class/tty");
    QDir(root.path()).mkpath("devices");
    QDir(root.path()).mkpath("bus/drivers");
  }
  QString ClassDir() const { return root.filePath("class/tty"); }

  // USB adapters keep "product" two levels above the tty's device.
  void Add(const QString& tty, const QString& driver, const QString& product = {}) {
    QDir devices(root.filePath("devices"));
    // For the tty "ttyUSB2" the device folder is devices/usb-ttyUSB2/1-1:1.0/ttyUSB2, and any
    // product file goes into devices/usb-ttyUSB2.
    const QString usb = "usb-" + tty, device = usb + "/1-1:1.0/" + tty;
    devices.mkpath(device);
    if (!product.isEmpty())
      Write(devices.filePath(usb + "/product"), product + "\n");
    QDir(root.filePath("bus/drivers")).mkpath(driver);
    // The target folder of this link carries the driver's name, which the tests expect the listing
    // to report.
    QFile::link(root.filePath("bus/drivers/" + driver), devices.filePath(device + "/driver"));
    QDir(ClassDir()).mkpath(tty);
    QFile::link(devices.filePath(device), ClassDir() + "/" + tty + "/device");
  }
  // An entry without a device link, such as tty0 or ptmx below, never appears in the expected
  // lists.
  void AddVirtual(const QString& tty) { QDir(ClassDir()).mkpath(tty); }

  // The serial core's "type" attribute of a UART's tty entry.
  void SetType(const QString& tty, const QString& text) {
    Write(ClassDir() + "/" + tty + "/type", text);
  }

  // A UART as newer kernels show it: tty -> port -> controller nodes of the
  // serial core, then the device with the real driver.
  void AddSerialBase(const QString& tty, const QString& driver) {
    QDir devices(root.filePath("devices"));
    // For "ttyS4" the chain is devices/pnp-ttyS4/ctrl/port, and the tty's device link points at
    // port.
    const QString uart = "pnp-" + tty, ctrl = uart + "/ctrl", port = ctrl + "/port";
    devices.mkpath(port);
    QDir bus(root.filePath("bus"));
    for (const QString& d : QStringList{"serial-base/drivers/port", "serial-base/drivers/ctrl",
                                        "pnp/drivers/" + driver}) {
      bus.mkpath(d);
    }
    QFile::link(bus.filePath("pnp/drivers/" + driver), devices.filePath(uart + "/driver"));
    QFile::link(bus.filePath("serial-base/drivers/ctrl"), devices.filePath(ctrl + "/driver"));
    // Only pnp-<tty> is bound to the named driver, while ctrl and port are bound to serial-base
    // drivers; the tests expect the named driver, so the listing must look past the serial-base
    // nodes.
    QFile::link(bus.filePath("serial-base/drivers/port"), devices.filePath(port + "/driver"));
    QDir(ClassDir()).mkpath(tty);
    QFile::link(devices.filePath(port), ClassDir() + "/" + tty + "/device");
  }

  QTemporaryDir root;

 private:
  // A failed ASSERT_TRUE here only leaves Write, and the caller goes on.
  static void Write(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
  }
};

TEST(PortDiscovery, SystemPortsWithRealDriversInNaturalOrder) {
  FakeSysfs sys;
  sys.AddVirtual("tty0");
  sys.AddVirtual("ptmx");
  sys.Add("ttyUSB10", "ftdi_sio", "FT232R USB UART");
  sys.Add("ttyUSB2", "pl2303");
  sys.Add("ttyACM0", "cdc_acm", "TQ-7 Service Port");
  sys.Add("ttyS0", "serial8250");
  sys.Add("ttyS1", "serial8250");
  sys.AddSerialBase("ttyS4", "serial");
  sys.AddSerialBase("ttyS5", "serial");
  // Only ttyS1 and ttyS4 have a UART fitted.
  sys.SetType("ttyS0", "0\n");
  sys.SetType("ttyS1", "4\n");
  sys.SetType("ttyS4", "4\n");
  sys.SetType("ttyS5", "0\n");

  // ttyACM0 sorts first and ttyUSB2 precedes ttyUSB10 by natural order; ttyS0 and ttyS5 drop out
  // by their type of 0, and tty0 and ptmx drop out for lacking a device.
  const QList<PortInfo> expected = {{"/dev/ttyACM0", "cdc_acm (TQ-7 Service Port)"},
                                    {"/dev/ttyS1", "serial8250"},
                                    {"/dev/ttyS4", "serial"},
                                    {"/dev/ttyUSB2", "pl2303"},
                                    {"/dev/ttyUSB10", "ftdi_sio (FT232R USB UART)"}};
  EXPECT_EQ(PortDiscovery::ListSystemPorts(sys.ClassDir(), "/dev"), expected);
}

TEST(PortDiscovery, UartIsListedOnlyWhenItsTypeNamesOne) {
  struct Case {
    const char* type;  // nullptr: no attribute
    bool listed;
  };
  // Of these types, only "4\n" and "1", the latter without a newline, are listed; 0, an empty or
  // absent attribute, a word and a negative number are not.
  const Case cases[] = {{"4\n", true}, {"1", true},       {"0\n", false}, {nullptr, false},
                        {"", false},   {"none\n", false}, {"-1\n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type ? c.type : "(no type)");
    FakeSysfs sys;
    sys.Add("ttyS0", "serial8250");
    // A plain entry and a serial-base chain get the same type, so the rule is checked for both
    // shapes.
    sys.AddSerialBase("ttyS1", "serial");
    if (c.type) {
      sys.SetType("ttyS0", c.type);
      sys.SetType("ttyS1", c.type);
    }
    const QList<PortInfo> expected =
        c.listed ? QList<PortInfo>{{"/dev/ttyS0", "serial8250"}, {"/dev/ttyS1", "serial"}}
                 : QList<PortInfo>{};
    EXPECT_EQ(PortDiscovery::ListSystemPorts(sys.ClassDir(), "/dev"), expected);
  }
}

// Opening a node would take a port in use off the list (it is held
// exclusively) and raise DTR/RTS on every idle one at each refresh.
TEST(PortDiscovery, ListingOpensNoDeviceNode) {
  FakeSysfs sys;
  sys.Add("ttyS0", "serial8250");
  sys.SetType("ttyS0", "4\n");
  sys.Add("ttyUSB0", "ftdi_sio");
  QTemporaryDir dev;
  ASSERT_TRUE(dev.isValid());
  // The nodes are FIFOs, so any open of them would show up on the watch as an event.
  for (const char* node : {"ttyS0", "ttyUSB0"})
    ASSERT_EQ(::mkfifo(QFile::encodeName(dev.filePath(node)).constData(), 0600), 0);

  // The watch is nonblocking, so the read below returns at once with EAGAIN when no event was
  // queued.
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(dev.path()).constData(),
                                IN_OPEN | IN_ACCESS | IN_MODIFY | IN_ATTRIB),
            0);

  const QList<PortInfo> expected = {{dev.filePath("ttyS0"), "serial8250"},
                                    {dev.filePath("ttyUSB0"), "ftdi_sio"}};
  // The listing is given this folder as its device folder, so the expected paths lie inside it.
  EXPECT_EQ(PortDiscovery::ListSystemPorts(sys.ClassDir(), dev.path()), expected);

  char events[4096];
  EXPECT_EQ(::read(watch, events, sizeof events), -1) << "a device node was touched";
  EXPECT_EQ(errno, EAGAIN);
  ::close(watch);
}

TEST(PortDiscovery, MissingOrEmptyTreeListsNothing) {
  // A class folder that does not exist gives an empty list.
  EXPECT_TRUE(PortDiscovery::ListSystemPorts("/nonexistent/tty", "/dev").isEmpty());
  FakeSysfs sys;
  sys.AddVirtual("tty1");
  EXPECT_TRUE(PortDiscovery::ListSystemPorts(sys.ClassDir(), "/dev").isEmpty());
}

// Makes a folder with exactly the given mode (the umask aside).
void MakeFolder(const QString& path, mode_t mode) {
  const QByteArray name = QFile::encodeName(path);
  // mkdir's mode is reduced by the umask; the chmod after it sets the exact bits that the cases
  // depend on.
  ASSERT_EQ(::mkdir(name.constData(), mode), 0) << name.constData();
  ASSERT_EQ(::chmod(name.constData(), mode), 0) << name.constData();
}

TEST(PortDiscovery, VirtualPortsAreTheSymbolicLinksOfTheFolder) {
  QTemporaryDir root;
  ASSERT_NO_FATAL_FAILURE(MakeFolder(root.filePath("tq7"), 0700));
  ASSERT_NO_FATAL_FAILURE(MakeFolder(root.filePath("tq7/ports"), 0700));
  const QDir folder(root.filePath("tq7/ports"));
  // Links are listed by their own names in natural order, tq7sim-2 before tq7sim-10, and the plain
  // file notes.txt is left out.
  QFile::link("/dev/pts/7", folder.filePath("tq7sim-10"));
  QFile::link("/dev/pts/3", folder.filePath("tq7sim"));
  QFile::link("/dev/pts/5", folder.filePath("tq7sim-2"));
  QFile plain(folder.filePath("notes.txt"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  const QList<PortInfo> expected = {{folder.filePath("tq7sim"), "tq7sim"},
                                    {folder.filePath("tq7sim-2"), "tq7sim-2"},
                                    {folder.filePath("tq7sim-10"), "tq7sim-10"}};
  EXPECT_EQ(PortDiscovery::ListVirtualPorts(folder.path()), expected);
  // A folder that does not exist gives an empty list.
  EXPECT_TRUE(PortDiscovery::ListVirtualPorts(folder.filePath("missing")).isEmpty());
}

// A folder that someone else could have filled may hold a link to their own
// pty; it is not listed at all.
TEST(PortDiscovery, VirtualPortsOnlyFromPrivateFolders) {
  enum class Plant { None, FolderLink, ParentLink };
  struct Case {
    const char* name;
    mode_t parentMode;
    mode_t portsMode;
    Plant plant;
    bool listed;
  };
  // Others may read but not write: 0755 passes, while a write bit for the group or for others on
  // either folder, or a link in place of either folder, empties the list.
  const Case cases[] = {
      {"private", 0700, 0700, Plant::None, true},
      {"readableByOthers", 0755, 0755, Plant::None, true},
      {"portsWritableByAll", 0700, 0777, Plant::None, false},
      {"portsWritableByGroup", 0700, 0770, Plant::None, false},
      {"parentWritableByAll", 0777, 0700, Plant::None, false},
      {"parentWritableByOthers", 0702, 0700, Plant::None, false},
      {"portsIsALink", 0700, 0700, Plant::FolderLink, false},
      {"parentIsALink", 0700, 0700, Plant::ParentLink, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir root;
    // The real folders live elsewhere when a link stands in for one of them.
    const QString parent = root.filePath(c.plant == Plant::ParentLink ? "elsewhere" : "tq7");
    ASSERT_NO_FATAL_FAILURE(MakeFolder(parent, c.parentMode));
    const QString ports =
        parent + (c.plant == Plant::FolderLink ? QString("/elsewhere") : QString("/ports"));
    ASSERT_NO_FATAL_FAILURE(MakeFolder(ports, c.portsMode));
    // In this case tq7 is a link to the folder named elsewhere.
    if (c.plant == Plant::ParentLink) {
      ASSERT_TRUE(QFile::link(parent, root.filePath("tq7")));
    }
    if (c.plant == Plant::FolderLink) {
      // In this case tq7/ports is a link to tq7/elsewhere.
      ASSERT_TRUE(QFile::link(ports, root.filePath("tq7/ports")));
    }
    ASSERT_TRUE(QFile::link("/dev/pts/9", ports + "/tq7sim"));

    // The listing is always asked for root/tq7/ports, so a link, where there is one, lies on that
    // path.
    const QString listed = root.filePath("tq7/ports");
    const QList<PortInfo> expected =
        c.listed ? QList<PortInfo>{{listed + "/tq7sim", "tq7sim"}} : QList<PortInfo>{};
    EXPECT_EQ(PortDiscovery::ListVirtualPorts(listed), expected);
    // A trailing slash must give the same result.
    EXPECT_EQ(PortDiscovery::ListVirtualPorts(listed + "/"), expected);
  }
}

TEST(PortDiscovery, VirtualFolderFollowsTheRuntimeDirectory) {
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  // With the variable set, the folder is tq7/ports under it.
  qputenv("XDG_RUNTIME_DIR", "/run/user/1000");
  EXPECT_EQ(PortDiscovery::VirtualPortsFolder(), "/run/user/1000/tq7/ports");
  qunsetenv("XDG_RUNTIME_DIR");
  // Without the variable, a folder under /tmp whose name starts with tq7- is used.
  EXPECT_TRUE(PortDiscovery::VirtualPortsFolder().startsWith("/tmp/tq7-"));
  EXPECT_TRUE(PortDiscovery::VirtualPortsFolder().endsWith("/ports"));
  // The variable is put back only if it held a value before.
  if (!saved.isEmpty())
    qputenv("XDG_RUNTIME_DIR", saved);
}

TEST(PortDiscovery, NaturalOrder) {
  QStringList names = {"ttyS10", "ttyS2", "ttyACM0", "ttyS1", "ttyUSB0", "ttyS02", "a"};
  // Numbers inside names compare by value, so ttyS2 precedes ttyS10; ttyS2 and ttyS02 end in their
  // input order, which stable_sort keeps whenever NaturalLess puts neither before the other.
  std::stable_sort(names.begin(), names.end(), PortDiscovery::NaturalLess);
  EXPECT_EQ(names, QStringList({"a", "ttyACM0", "ttyS1", "ttyS2", "ttyS02", "ttyS10", "ttyUSB0"}));
}

}  // namespace
