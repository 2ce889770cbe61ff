// Random identifiers and the wall clock of analytics events.
#include "platform/analytics/analytics_event.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace platform {

// Helpers that keep no state of their own: counters are changed in place, and the random generator
// belongs to the caller, who can get one from EntropySeededGenerator.
void AddCounters(AnalyticsCounters& counters, const AnalyticsCounters& change) {
  const auto add = [](std::int64_t& counter, std::int64_t delta) {
    // A change may be negative, but a counter stops at 0: 3 with a change of -5 gives 0.
    counter = std::max<std::int64_t>(0, counter + delta);
  };
  add(counters.dropped, change.dropped);
  add(counters.expired, change.expired);
  add(counters.rejected, change.rejected);
  add(counters.resets, change.resets);
}

std::string RandomHexId(std::mt19937_64& source) {
  // Two zero-padded 16-digit numbers plus the terminating null.
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(source()),
                static_cast<unsigned long long>(source()));
  return text;
}

std::mt19937_64 EntropySeededGenerator() {
  std::random_device entropy;
  std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
  return std::mt19937_64(seed);
}

std::int64_t WallClockMs() {
  using namespace std::chrono;
  // The system clock can be set back, so a later call may return a smaller number.
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform
