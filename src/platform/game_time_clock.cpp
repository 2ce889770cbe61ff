// Game time read as local date and time.
#include "platform/game_time_clock.h"

namespace platform {

LocalDateTime GameTimeClock::DefaultStart() {
  using namespace std::chrono;
  return LocalDateTime(local_days(year(2024) / January / 1));
}

LocalDateTime GameTimeClock::Now() const {
  const engine::Micros micros = gameClock_.inPhysicsStep ? gameClock_.fixedTime : gameClock_.time;
  return start_ + std::chrono::microseconds(micros);
}

}  // namespace platform
