// CurrentLevelInfo: the description of the level being played and its delivery list.
#pragma once

#include <memory>
#include <vector>

#include "game/shared/item_with_metal.h"
#include "game/shared/level_info.h"
#include "game/shared/metal_type.h"
#include "game/shared/shared_data_asset.h"

namespace game {

// Written only by the game manager at each level start; replaced, never cleared.
class CurrentLevelInfo : public SharedDataAsset {
 public:
  // The recipe share of the metal in percent, from its first recipe line; 0 when the recipe does not
  // hold it or no level has been generated yet.
  float GetPercentageOfMetalInRecipe(MetalType metalType) const;

  std::shared_ptr<const game::LevelInfo> LevelInfo;  // none until the first level is generated
  std::vector<ItemWithMetal> GeneratedItemsList;     // in delivery order
};

}  // namespace game
