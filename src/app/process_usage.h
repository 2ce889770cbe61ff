// ProcessUsage: what the running process holds of the machine: memory, threads, open files.
#pragma once

#include <cstdint>

namespace app {

// Each figure is -1 where the system does not tell it (no /proc, no glibc heap statistics).
struct ProcessUsage {
  std::int64_t residentBytes = -1;  // resident set size
  std::int64_t heapBytes = -1;      // bytes the program holds from malloc now, mmapped blocks included
  int threads = -1;
  int openFiles = -1;  // file descriptors, not counting the one this reading opens

  static ProcessUsage Now();
};

}  // namespace app
