// Turns a level number into its description: stepped difficulty values, a random recipe, item kinds.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/level/level_base_settings.h"
#include "game/level/level_settings.h"
#include "game/shared/item_with_metal.h"
#include "game/shared/level_info.h"
#include "game/shared/metal_ratio.h"

namespace game {

class MetalItemsContainer;

class LevelInfosContainer {
 public:
  // Draws a uniform integer in [a, b); the engine's shared generator unless a test scripts it.
  using RangeDraw = std::function<int(int a, int b)>;

  LevelInfosContainer();

  std::shared_ptr<const LevelInfo> levelInfo;  // the last generated level; nothing reads it back
  LevelSettings levelSettings;
  LevelBaseSettings levelBaseSettings;
  const MetalItemsContainer* metalItemsController = nullptr;
  float sensitivityHorizontal = 1.0f;  // drag sensitivity, kept here for the sliders
  float sensitivityVertical = 1.0f;
  RangeDraw drawRange;

  // A new description of `level` (counted from 1), also kept in `levelInfo`. Settings with an
  // increaseEachLevel of 0 or less keep every level at step 0.
  std::shared_ptr<const LevelInfo> GenerateLevel(int level);
  std::shared_ptr<const LevelInfo> GetLevelByIndex(int index);

 private:
  static float CalculateValueWithIncreaser(float baseValue, float maxValue, float valueIncreaser, int levelIncreaser);
  MetalRatio GenerateMetalRatio() const;
  std::vector<ItemWithMetal> GenerateItemsForMetal(const MetalRatio& metalRatio) const;
};

}  // namespace game
