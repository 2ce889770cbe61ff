// LevelTimer: measures the playing time of the current level in whole seconds.
#pragma once

#include "engine/core/component.h"
#include "platform/clock.h"

namespace game {

class LevelTimer : public engine::Component {
 public:
  // Stores the moment the current level started.
  void SetStartLevelTime(platform::LocalDateTime dateTime);
  // Whole seconds from startTime to now, truncated toward zero (59.9 s gives 59); 0 without a clock.
  int GetTimePassedFromStartLevel() const;

  platform::LocalDateTime startTime{};     // overwritten at each level start
  const platform::Clock* clock = nullptr;  // authored: the platform clock; not owned
};

}  // namespace game
