// Tuning: the difficulty values of step 0, their caps, the perfect zones and the level scene name.
#pragma once

#include <string>

namespace game {

struct LevelBaseSettings {
  std::string name = "FirstLevel";
  float baseWeight = 10.0f;
  float maximumWeight = 17.0f;
  float baseConveyorSpeed = 3.0f;
  float maxConveyorSpeed = 0.0f;
  float pourMinimalPerfectZone = 75.0f;
  float pourMaximalPerfectZone = 90.0f;
  float basePourSpeed = 20.0f;
  float maximumPourSpeed = 50.0f;
  float baseHummerShotSpeed = 0.0f;
  float maximumHummerShotSpeed = 5.0f;
  float hummerShotMinimalPerfectZone = 40.0f;
  float hummerShotMaximalPerfectZone = 60.0f;
};

}  // namespace game
