// Runs the built tq7sim as a separate process in a private runtime folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "SimProcess.h"
#include "SimTestSupport.h"

namespace tq7sim {
namespace {

using namespace std::chrono_literals;
using test::Lines;
using test::OpenRawClient;
using test::ReadReplies;
using test::ScopedFd;
using test::SimProcess;
using test::TempFolder;
using test::WaitFor;
using test::WriteAll;
namespace fs = std::filesystem;

using test::kLogin;

// symlink_status looks at the link itself, not its target, so a link whose target is missing still
// counts; any error gives false.
bool IsLink(const fs::path& path) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(path, error));
}

TEST(Tq7simBinary, PublishesLinkServesAndRemovesLinkOnSigterm) {
  TempFolder runtime;
  const fs::path link = runtime.Path() / "tq7" / "ports" / "tq7sim";
  const fs::path output = runtime.Path() / "out.txt";
  SimProcess sim(runtime.Path(), {"--firmware-version", "62"}, output);
  ASSERT_TRUE(sim.Started());
  // Waits for both the link and two output lines, which are checked below to be the link path and
  // the pty it points to.
  ASSERT_TRUE(WaitFor([&] { return IsLink(link) && Lines(output).size() >= 2; }));

  struct stat info {};
  ASSERT_EQ(::stat((runtime.Path() / "tq7").c_str(), &info), 0);
  // Only the owner may read, write or enter the tq7 folder the simulator created.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  const fs::path pty = fs::read_symlink(link);
  EXPECT_EQ(Lines(output), (std::vector<std::string>{link.string(), pty.string()}));

  {
    ScopedFd client = OpenRawClient(link.string());
    ASSERT_GE(client.Get(), 0);
    ASSERT_TRUE(WriteAll(client.Get(), kLogin));
    const auto replies = ReadReplies(client.Get(), 1);
    ASSERT_EQ(replies.size(), 1u);
    // The second payload byte reflects the --firmware-version 62 given at start.
    EXPECT_EQ(replies[0].payload, (Bytes{'T', 62}));
  }

  // SIGTERM must give exit code 0 with the published link removed.
  sim.Signal(SIGTERM);
  EXPECT_EQ(sim.Wait(), 0);
  EXPECT_FALSE(IsLink(link));
}

TEST(Tq7simBinary, TakenNameGetsSuffixAndStaleLinkIsReplaced) {
  TempFolder runtime;
  const fs::path ports = runtime.Path() / "tq7" / "ports";
  fs::create_directories(ports);
  // Both folders are made private beforehand, since folders open to others are refused (see the
  // next test).
  fs::permissions(runtime.Path() / "tq7", fs::perms::owner_all);
  fs::permissions(ports, fs::perms::owner_all);
  // A link to a path that does not exist; the first simulator must replace it rather than pick a
  // suffixed name.
  const fs::path stale = "/nonexistent/pts/99";
  fs::create_symlink(stale, ports / "bench");

  SimProcess first(runtime.Path(), {"--name", "bench"});
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(WaitFor(
      [&] { return IsLink(ports / "bench") && fs::read_symlink(ports / "bench") != stale; }));

  // Started while the first still holds "bench", this one must publish as "bench-2".
  SimProcess second(runtime.Path(), {"--name", "bench"});
  ASSERT_TRUE(second.Started());
  ASSERT_TRUE(WaitFor([&] { return IsLink(ports / "bench-2"); }));
  EXPECT_NE(fs::read_symlink(ports / "bench"), fs::read_symlink(ports / "bench-2"));

  // The second simulator answers through its own link.
  {
    ScopedFd client = OpenRawClient((ports / "bench-2").string());
    ASSERT_GE(client.Get(), 0);
    ASSERT_TRUE(WriteAll(client.Get(), kLogin));
    EXPECT_EQ(ReadReplies(client.Get(), 1).size(), 1u);
  }

  // SIGINT and SIGTERM must each give exit 0, and each simulator removes only its own link.
  first.Signal(SIGINT);
  second.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_EQ(second.Wait(), 0);
  EXPECT_FALSE(IsLink(ports / "bench"));
  EXPECT_FALSE(IsLink(ports / "bench-2"));
}

// A folder that others could write to, or a link put in place of one, may
// be someone else's: the simulator publishes nothing there.
TEST(Tq7simBinary, RefusesFoldersOpenToOthersOrLinkedAway) {
  // Each case sets the modes of tq7 and ports, or plants a link in place of one, and names the
  // folder the error message must mention.
  struct Case {
    const char* name;
    fs::perms tq7Mode;
    fs::perms portsMode;
    bool tq7IsLink;
    bool portsIsLink;
    const char* refused;  // the folder the message names
  };
  constexpr fs::perms kPrivate = fs::perms::owner_all;
  constexpr fs::perms kGroup = fs::perms::owner_all | fs::perms::group_all;
  constexpr fs::perms kAll = fs::perms::all;
  // Others may read and enter but not write, and this mode must still be refused.
  constexpr fs::perms kReadable = kPrivate | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec;
  const Case cases[] = {
      {"tq7OpenToAll", kAll, kPrivate, false, false, "tq7"},
      {"tq7ReadableByOthers", kReadable, kPrivate, false, false, "tq7"},
      {"portsOpenToGroup", kPrivate, kGroup, false, false, "tq7/ports"},
      {"tq7IsALink", kPrivate, kPrivate, true, false, "tq7"},
      {"portsIsALink", kPrivate, kPrivate, false, true, "tq7/ports"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder runtime;
    const fs::path tq7 = runtime.Path() / "tq7";
    // The folder a planted link leads to, private and otherwise fine.
    const fs::path elsewhere = runtime.Path() / "elsewhere";
    fs::create_directory(elsewhere);
    fs::permissions(elsewhere, kPrivate);
    // When tq7 is a link, ports is not created, since it would land inside elsewhere.
    if (c.tq7IsLink) {
      fs::create_directory_symlink(elsewhere, tq7);
    } else {
      fs::create_directory(tq7);
      fs::permissions(tq7, c.tq7Mode);
    }
    const fs::path ports = tq7 / "ports";
    if (c.portsIsLink) {
      fs::create_directory_symlink(elsewhere, ports);
    } else if (!c.tq7IsLink) {
      fs::create_directory(ports);
      fs::permissions(ports, c.portsMode);
    }
    const fs::path errors = runtime.Path() / "errors.txt";

    SimProcess sim(runtime.Path(), {}, "/dev/null", errors);
    ASSERT_TRUE(sim.Started());
    // A refused folder gives exit code 1, apart from the 2 that usage errors give.
    EXPECT_EQ(sim.Wait(), 1);
    const std::vector<std::string> lines = Lines(errors);
    ASSERT_EQ(lines.size(), 1u);
    const std::string named = (runtime.Path() / c.refused).string();
    // The message begins with the program name and the refused folder's full path followed by a
    // space.
    EXPECT_TRUE(lines[0].starts_with("tq7sim: " + named + " ")) << lines[0];
    // An empty elsewhere shows nothing was written through a planted link.
    EXPECT_TRUE(fs::is_empty(elsewhere));
    if (!c.tq7IsLink && !c.portsIsLink) {
      // Refused as found, not quietly repaired.
      EXPECT_EQ(fs::status(tq7).permissions(), c.tq7Mode);
      EXPECT_EQ(fs::status(ports).permissions(), c.portsMode);
      EXPECT_FALSE(IsLink(ports / "tq7sim"));
    }
  }
}

TEST(Tq7simBinary, VersionIsPrintedAndNothingPublished) {
  TempFolder runtime;
  const fs::path output = runtime.Path() / "version.txt";
  SimProcess sim(runtime.Path(), {"--version"}, output);
  ASSERT_TRUE(sim.Started());
  EXPECT_EQ(sim.Wait(), 0);
  EXPECT_EQ(Lines(output), std::vector<std::string>({"tq7sim " TQ7_VERSION}));
  // --version exits before any runtime folder is created.
  EXPECT_FALSE(fs::exists(runtime.Path() / "tq7"));
}

TEST(Tq7simBinary, UsageErrorsExitWithTwoAndPublishNothing) {
  // Rejected arguments, each of which must exit with 2 before anything is published.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},       {"--drop"},
      {"--drop", "x"},   {"--firmware-version", "300"},
      {"--name", "a/b"}, {"--name", "..."},
      {"--split=yes"},   {"--delay", "-5"},
      {"--seed", ""},    {"--silent-from", "256"},
      {"positional"}};
  // One runtime folder is shared by every case, so the single check after the loop covers them
  // all.
  TempFolder runtime;
  for (const auto& args : bad) {
    SimProcess sim(runtime.Path(), args);
    ASSERT_TRUE(sim.Started());
    // On failure the message names the option and its value, if any.
    EXPECT_EQ(sim.Wait(), 2) << args.front() << (args.size() > 1 ? " " + args[1] : "");
  }
  EXPECT_FALSE(fs::exists(runtime.Path() / "tq7"));

  const fs::path output = runtime.Path() / "help.txt";
  SimProcess help(runtime.Path(), {"--help"}, output);
  ASSERT_TRUE(help.Started());
  EXPECT_EQ(help.Wait(), 0);
  std::ifstream in(output);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Each option must appear somewhere in the help text.
  for (const char* option :
       {"--password", "--firmware-version",
        // The two spaces that start an option's line keep it from matching
        // inside --firmware-version.
        "  --version", "--name", "--seed", "--drop ", "--drop-type", "--corrupt", "--split",
        "--merge", "--noise", "--silent ", "--silent-from", "--delay", "--verbose"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace tq7sim

namespace tq7sim {
namespace {

TEST(Tq7simBinary, DumpConfigShowsAWriteThatArrived) {
  TempFolder runtime;
  const fs::path link = runtime.Path() / "tq7" / "ports" / "tq7sim";
  const fs::path output = runtime.Path() / "out.txt";
  SimProcess sim(runtime.Path(), {"--dump-config"}, output);
  ASSERT_TRUE(sim.Started());
  ASSERT_TRUE(WaitFor([&] { return IsLink(link) && Lines(output).size() >= 2; }));
  {
    ScopedFd client = OpenRawClient(link.string());
    ASSERT_GE(client.Get(), 0);
    ASSERT_TRUE(WriteAll(client.Get(), kLogin));
    ASSERT_EQ(ReadReplies(client.Get(), 1).size(), 1u);
    // The login above must be answered before this type 9 frame carrying "+4812" is sent.
    ASSERT_TRUE(WriteAll(client.Get(), BuildSimFrame(kStartToDevice, 9, test::ToBytes("+4812"))));
    ASSERT_EQ(ReadReplies(client.Get(), 1).size(), 1u);
  }
  const auto hasPhone = [&] {
    const auto lines = Lines(output);
    // The exact dump line, with its padding, for the value written above.
    return std::find(lines.begin(), lines.end(), "  8 Phone1            \"+4812\"") != lines.end();
  };
  // SIGUSR1 asks the running simulator to write its configuration to standard output.
  sim.Signal(SIGUSR1);
  EXPECT_TRUE(WaitFor(hasPhone));
  sim.Signal(SIGTERM);
  EXPECT_EQ(sim.Wait(), 0);
  // Two start-up lines plus two dumps of 31 lines each: the one asked for by SIGUSR1 and one more
  // by the time the process has exited.
  EXPECT_EQ(Lines(output).size(), 2u + 2 * 31);
}

}  // namespace
}  // namespace tq7sim
