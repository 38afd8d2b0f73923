// Command line of tq7sim.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "SimDevice.h"

namespace tq7sim {

struct SimCommandLine {
  SimDeviceOptions device;
  SimFaults faults;
  SimBootFaults bootFaults;
  std::string firmwareSample;  // where to write the sample firmware file
  std::string name = "tq7sim";
  bool verbose = false;
  bool dumpConfig = false;
  bool help = false;
  bool version = false;
};

struct SimUsageError {
  std::string message;
};

std::variant<SimCommandLine, SimUsageError> ParseSimCommandLine(
    const std::vector<std::string>& args);

std::string SimUsageText();

}  // namespace tq7sim
