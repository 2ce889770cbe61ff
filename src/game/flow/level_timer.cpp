// Level time from the platform clock.
#include "game/flow/level_timer.h"

#include <chrono>

namespace game {

void LevelTimer::SetStartLevelTime(platform::LocalDateTime dateTime) { startTime = dateTime; }

int LevelTimer::GetTimePassedFromStartLevel() const {
  if (clock == nullptr) return 0;
  const std::chrono::duration<double> passed = clock->Now() - startTime;
  return static_cast<int>(passed.count());
}

}  // namespace game
