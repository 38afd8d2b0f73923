#pragma once

#include <cstdint>

// This process's own use of the machine: the configurator runs here, the
// simulator in a process of its own.
namespace ProcessStats {

// User and system CPU time of the whole process, in seconds.
double CpuSeconds();
// Resident memory now, and its peak so far, in kilobytes.
std::int64_t ResidentKb();
std::int64_t PeakResidentKb();

}  // namespace ProcessStats
