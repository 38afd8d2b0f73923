// Publishing the simulator's pty as a named link in the folder of virtual
// ports, where the configurator lists it after the system's serial ports.
#pragma once

#include <filesystem>
#include <string>

namespace tq7sim {

// $XDG_RUNTIME_DIR/tq7, or /tmp/tq7-<uid> when that variable is unset or empty.
std::filesystem::path SimTq7Folder();

// The folder of virtual ports inside it.
std::filesystem::path SimPortsFolder(const std::filesystem::path& tq7Folder);

class SimPortLink {
 public:
  // Creates the folders (mode 0700); one that is a symbolic link, belongs to
  // another user or is open to others is refused. Claims `name` or, while
  // another running simulator holds that name, the first free name-2,
  // name-3, ..., and points the link at target, replacing a stale link.
  // Throws std::runtime_error or std::system_error.
  static SimPortLink Publish(const std::filesystem::path& tq7Folder, const std::string& name,
                             const std::string& target);

  SimPortLink(SimPortLink&& other) noexcept;
  SimPortLink& operator=(SimPortLink&&) = delete;
  SimPortLink(const SimPortLink&) = delete;
  SimPortLink& operator=(const SimPortLink&) = delete;

  // Removes the link, unless someone has pointed it elsewhere meanwhile.
  ~SimPortLink();

  const std::filesystem::path& Path() const { return link_; }

 private:
  SimPortLink(std::filesystem::path link, std::string target, int lockFd);

  std::filesystem::path link_;
  std::string target_;
  int lockFd_ = -1;  // a lock on the name, held for the life of the link
};

}  // namespace tq7sim
