// Clock: the local date and time, as the platform gives it.
#pragma once

#include <chrono>

namespace platform {

// Local wall time to the microsecond, without a time zone attached.
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime Now() const = 0;
};

}  // namespace platform
