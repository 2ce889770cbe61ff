// Local time from the system clock and the C library's time-zone offset.
#include "platform/system_clock.h"

#include <ctime>

namespace platform {

LocalDateTime SystemClock::Now() const {
  using namespace std::chrono;
  const auto now = time_point_cast<microseconds>(system_clock::now());
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  long offsetSeconds = 0;
  if (localtime_r(&seconds, &local) != nullptr) offsetSeconds = local.tm_gmtoff;
  return LocalDateTime(now.time_since_epoch() + std::chrono::seconds(offsetSeconds));
}

SteadyTime SystemClock::SteadyNow() const {
  return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::steady_clock::now());
}

}  // namespace platform
