// tq7sim run as a separate process in a runtime folder of its own, and
// the files it writes.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace tq7sim::test {

// Killed at the end of the test if it still runs.
class SimProcess {
 public:
  SimProcess(const std::filesystem::path& runtimeFolder, const std::vector<std::string>& args,
             const std::filesystem::path& output = "/dev/null",
             const std::filesystem::path& errors = "/dev/null") {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      if (!std::string_view(*entry).starts_with("XDG_RUNTIME_DIR=")) {
        env.emplace_back(*entry);
      }
    }
    env.push_back("XDG_RUNTIME_DIR=" + runtimeFolder.string());
    std::vector<std::string> argv = {TQ7SIM_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, Pointers(argv).data(),
                    Pointers(env).data()) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
  }

  ~SimProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  bool Started() const { return pid_ > 0; }
  void Signal(int signal) { ::kill(pid_, signal); }

  // The exit code, or -1 when it did not exit normally. A process still
  // running after a generous limit is killed, so a test never hangs on it.
  int Wait() {
    const pid_t pid = std::exchange(pid_, -1);
    if (pid <= 0) {
      return -1;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pid_t done = 0;
    while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (done == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    return done == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  struct Args {
    std::vector<char*> pointers;
    char** data() { return pointers.data(); }
  };
  static Args Pointers(std::vector<std::string>& strings) {
    Args args;
    for (std::string& s : strings) {
      args.pointers.push_back(s.data());
    }
    args.pointers.push_back(nullptr);
    return args;
  }

  pid_t pid_ = -1;
};

// Polls the file system; only a generous limit against hangs.
template <class Predicate>
inline bool WaitFor(Predicate predicate) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!predicate()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

inline std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

}  // namespace tq7sim::test
