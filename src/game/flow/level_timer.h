// LevelTimer: measures the playing time of the current level in whole seconds.
#pragma once

#include "engine/core/component.h"
#include "platform/clock.h"

namespace game {

class LevelTimer : public engine::Component {
 public:
  // Stores the date the current level started and starts measuring its duration on the clock's
  // steady time, which daylight saving and clock settings leave alone.
  void SetStartLevelTime(platform::LocalDateTime dateTime);
  // Whole steady seconds since SetStartLevelTime, truncated toward zero (59.9 s gives 59); 0
  // without a clock, or when the steady reading is behind the start.
  int GetTimePassedFromStartLevel() const;

  platform::LocalDateTime startTime{};     // overwritten at each level start
  const platform::Clock* clock = nullptr;  // authored: the run's clock; not owned

 private:
  platform::SteadyTime steadyStart_{};
};

}  // namespace game
