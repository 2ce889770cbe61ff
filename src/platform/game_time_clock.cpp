// Game time read as local date and time.
#include "platform/game_time_clock.h"

namespace platform {

// Derives both readings from one game time in microseconds, which Now() adds to the start date and
// SteadyNow() uses alone, so they advance together.
LocalDateTime GameTimeClock::DefaultStart() {
  using namespace std::chrono;
  return LocalDateTime(local_days(year(2024) / January / 1));
}

LocalDateTime GameTimeClock::Now() const { return start_ + std::chrono::microseconds(GameTime()); }

SteadyTime GameTimeClock::SteadyNow() const { return SteadyTime(std::chrono::microseconds(GameTime())); }

engine::Micros GameTimeClock::GameTime() const {
  return gameClock_.inPhysicsStep ? gameClock_.fixedTime : gameClock_.time;
}

}  // namespace platform
