// tq7sim: serves one simulated recorder on a pseudo-terminal until SIGINT or
// SIGTERM, published as a link in the folder of virtual ports.
#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "SimCommandLine.h"
#include "SimFirmwareSample.h"
#include "SimPortLink.h"
#include "SimPtyServer.h"

namespace {

// Exit code once the options are parsed but setup fails, such as an exception thrown while
// building the sample, the server or the port link.
constexpr int kExitFailure = 1;
// Exit code for a command line the parser rejects, kept apart from 1 so a shell can tell a usage
// mistake from a failed run.
constexpr int kExitUsage = 2;

// Turns one traced frame into a line of decimal byte values after its direction, so received bytes
// 1, 2 and 255 print as "RX: 1 2 255".
void PrintBytes(tq7sim::SimTraceDirection direction, std::span<const std::uint8_t> bytes) {
  std::string line = direction == tq7sim::SimTraceDirection::kReceived ? "RX:" : "TX:";
  for (std::uint8_t byte : bytes) {
    line += ' ';
    line += std::to_string(byte);
  }
  // std::endl flushes each line, so trace output appears at once even when stdout is a pipe.
  std::cout << line << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0] is skipped, and the parser returns either a usage error or the parsed options.
  auto parsed = tq7sim::ParseSimCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* error = std::get_if<tq7sim::SimUsageError>(&parsed)) {
    std::cerr << "tq7sim: " << error->message << "\nTry 'tq7sim --help'.\n";
    return kExitUsage;
  }
  // The error alternative has already returned above, so std::get cannot throw here.
  const auto& options = std::get<tq7sim::SimCommandLine>(parsed);
  if (options.help) {
    std::cout << tq7sim::SimUsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "tq7sim " << TQ7_VERSION << '\n';
    return 0;
  }

  // Blocked before the server thread starts, so it inherits the mask and the
  // signals are only ever taken by sigwait below: no signal handler at all.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  // SIGUSR1 joins the set only with dumpConfig. Otherwise it stays unblocked and keeps its default
  // action, which ends the process.
  if (options.dumpConfig)
    sigaddset(&stopSignals, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    const tq7sim::Bytes sample = tq7sim::SampleFirmwareImage();
    // An empty path means no sample file is written, and the firmware report then has nothing to
    // compare against.
    const bool checkSample = !options.firmwareSample.empty();
    if (checkSample) {
      tq7sim::WriteFirmwareFile(options.firmwareSample, sample);
    }
    tq7sim::SimPtyServer server(options.device,
                                options.verbose ? tq7sim::SimTraceFn(PrintBytes) : nullptr);
    server.WithDevice([&](tq7sim::SimDevice& device) {
      device.Faults() = options.faults;
      device.Bootloader().Faults() = options.bootFaults;
      // The callback captures sample and checkSample by reference. Both are declared before the
      // server, so they are destroyed after it.
      device.Bootloader().OnComplete([&](const tq7sim::Bytes& image) {
        std::cout << tq7sim::DescribeReceivedFirmware(image, checkSample ? &sample : nullptr)
                  << std::endl;
      });
    });
    const auto link =
        tq7sim::SimPortLink::Publish(tq7sim::SimTq7Folder(), options.name, server.SlavePath());
    std::cout << link.Path().string() << '\n' << server.SlavePath() << std::endl;
    if (checkSample) {
      std::cout << "sample firmware file: " << options.firmwareSample << std::endl;
    }

    const auto dumpConfig = [&] {
      if (options.dumpConfig)
        std::cout << server.WithDevice([](tq7sim::SimDevice& d) { return d.Config().Dump(); })
                  << std::flush;
    };
    // Each SIGUSR1 dumps the configuration and waits again. SIGINT, SIGTERM, SIGHUP or a failing
    // sigwait ends the loop, and the configuration is dumped once more before the server is
    // destroyed.
    int signal = 0;
    while (sigwait(&stopSignals, &signal) == 0 && signal == SIGUSR1)
      dumpConfig();
    dumpConfig();
  } catch (const std::exception& error) {
    std::cerr << "tq7sim: " << error.what() << '\n';
    return kExitFailure;
  }
  return 0;
}
