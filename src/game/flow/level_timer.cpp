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
  // A steady reading behind the start (a clock that broke its promise) is no time, not less.
  return passed.count() > 0.0 ? static_cast<int>(passed.count()) : 0;
}

}  // namespace game
