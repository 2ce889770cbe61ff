// Turns a level description into its delivery list: a fixed number of items per recipe metal, shuffled.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "game/shared/item_with_metal.h"
#include "game/shared/level_info.h"
#include "game/shared/metal_ratio.h"

namespace game {

// A component so that it can sit on the game manager's object; it uses no lifecycle hook and also
// works standalone (tests, the level preview).
class LevelGenerator : public engine::Component {
 public:
  // One fresh 128-bit shuffle key per element; the engine's identifiers unless a test scripts them.
  using KeyDraw = std::function<engine::Guid()>;

  LevelGenerator();

  std::vector<ItemWithMetal> generatedItemsList;  // the delivery list of the last generation
  int oneMetalItemsCount = 20;                    // items per recipe metal before rounding down
  KeyDraw drawKey;

  // Refills `generatedItemsList` and returns a copy of it, so that a caller's list of an earlier
  // level is never emptied under it.
  std::vector<ItemWithMetal> GenerateItems(const LevelInfo& levelInfo);

 private:
  void GenerateSomeMetal(const OneMetalRatio& metalRatio, const std::vector<ItemWithMetal>& itemsWithMetal);
  static std::vector<ItemWithMetal> GenerateSomeMetalItems(const ItemWithMetal& item, int count);
  void ClearItemsList();
};

}  // namespace game
