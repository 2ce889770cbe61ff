// Tuning: how much each difficulty value grows per difficulty step, and how long a step lasts.
#pragma once

namespace game {

struct LevelSettings {
  int increaseEachLevel = 0;  // levels per difficulty step; must be authored above 0
  float weightIncreaser = 0.0f;
  float weightAllowableRange = 3.0f;
  float conveyorSpeedIncreaser = 0.0f;
  float pourIncrease = 0.0f;
  float hummerShotIncrease = 0.0f;
};

}  // namespace game
