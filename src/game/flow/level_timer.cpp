// Level time from the steady reading of the platform clock.
#include "game/flow/level_timer.h"

#include <chrono>

namespace game {

void LevelTimer::SetStartLevelTime(platform::LocalDateTime dateTime) {
  startTime = dateTime;
  if (clock != nullptr) steadyStart_ = clock->SteadyNow();
}

int LevelTimer::GetTimePassedFromStartLevel() const {
  if (clock == nullptr) return 0;
  const std::chrono::duration<double> passed = clock->SteadyNow() - steadyStart_;
  return static_cast<int>(passed.count());
}

}  // namespace game
