// The full description of one generated level: scene, item kinds, recipe, speeds and perfect zones.
#pragma once

#include <string>
#include <vector>

#include "game/shared/item_with_metal.h"
#include "game/shared/metal_ratio.h"

namespace game {

struct LevelInfo {
  int index = 0;
  std::string name;                      // level scene loaded additively
  std::vector<ItemWithMetal> itemsInfo;  // every item kind of the level, once each
  MetalRatio metalRatio;
  float maxWeight = 0.0f;    // target basket weight, kilograms
  float weightRange = 0.0f;  // tolerance of each share, percentage points
  float conveyorSpeed = 0.0f;
  float pourForOneSecond = 0.0f;  // percent of the mould per second of pouring
  float hummerShotSpeed = 0.0f;   // multiplier of the timing bar's marker speed
  float pourMinimalPerfectZone = 75.0f;
  float pourMaximalPerfectZone = 90.0f;
  float hummerShotMinimalPerfectZone = 40.0f;
  float hummerShotMaximumPerfectZone = 60.0f;
};

}  // namespace game
