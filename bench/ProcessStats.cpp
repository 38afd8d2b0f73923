/*
 * Measures this process's CPU time through getrusage, and its resident memory through
 * /proc/self/statm and getrusage's peak.
 */
#include "ProcessStats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace ProcessStats {

double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::int64_t ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t size = 0, resident = 0;
  statm >> size >> resident;
  // statm counts pages: 1000 resident pages at 4096 bytes each give 4000 KB.
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

std::int64_t PeakResidentKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  // Linux reports this in kilobytes.
  return usage.ru_maxrss;
}

}  // namespace ProcessStats
