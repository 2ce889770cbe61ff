// Clock: the local date and time, and a steady reading to measure durations by.
#pragma once

#include <chrono>

namespace platform {

// Local wall time to the microsecond, without a time zone attached.
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;
// A reading of a clock that never steps back or jumps: only differences of two readings mean anything.
using SteadyTime = std::chrono::time_point<std::chrono::steady_clock, std::chrono::microseconds>;

class Clock {
 public:
  virtual ~Clock() = default;
  // Where a date is meant. It jumps with daylight saving and when the system clock is set, so
  // durations are never measured by it.
  virtual LocalDateTime Now() const = 0;
  // Where a duration is meant.
  virtual SteadyTime SteadyNow() const = 0;
};

// Stands still at 2024-01-01 00:00:00 local, steady time 0: the clock of a default set of services.
class NullClock final : public Clock {
 public:
  LocalDateTime Now() const override;
  SteadyTime SteadyNow() const override { return SteadyTime{}; }
};

}  // namespace platform
