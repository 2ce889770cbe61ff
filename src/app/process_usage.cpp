// ProcessUsage from /proc/self and glibc's malloc statistics.
#include "app/process_usage.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace app {
namespace {

std::int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t totalPages = 0;
  std::int64_t residentPages = 0;
  if (!(statm >> totalPages >> residentPages)) return -1;
  return residentPages * sysconf(_SC_PAGESIZE);
}

std::int64_t HeapBytes() {
#ifdef __GLIBC__
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#else
  return -1;
#endif
}

// Entries of a /proc/self folder; -1 when it cannot be listed.
int EntriesOf(const char* folder) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return -1;
  int count = 0;
  for (const auto& entry : entries) {
    static_cast<void>(entry);
    ++count;
  }
  return count;
}

}  // namespace

ProcessUsage ProcessUsage::Now() {
  ProcessUsage usage;
  usage.residentBytes = ResidentBytes();
  usage.heapBytes = HeapBytes();
  usage.threads = EntriesOf("/proc/self/task");
  // The listing itself holds one descriptor while it reads.
  const int descriptors = EntriesOf("/proc/self/fd");
  usage.openFiles = descriptors > 0 ? descriptors - 1 : -1;
  return usage;
}

}  // namespace app
