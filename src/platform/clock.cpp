// The standing clock.
#include "platform/clock.h"

#include "platform/game_time_clock.h"

namespace platform {

LocalDateTime NullClock::Now() const { return GameTimeClock::DefaultStart(); }

}  // namespace platform
