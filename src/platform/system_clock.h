// SystemClock: the machine's local date and time, for windowed play.
#pragma once

#include "platform/clock.h"

namespace platform {

class SystemClock final : public Clock {
 public:
  // The system time shifted by the machine's current offset from UTC.
  LocalDateTime Now() const override;
  // The system's steady clock, which no time-zone change or clock setting moves.
  SteadyTime SteadyNow() const override;
};

}  // namespace platform
