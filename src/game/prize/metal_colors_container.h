// Metal colours, and the statuette's tint mixed from them by each metal's share of the basket.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/color.h"
#include "game/shared/metal_ratio.h"
#include "game/shared/metal_type.h"

namespace game {

class CurrentLevelInfo;
class CurrentPlayerScore;

struct MetalColors {
  MetalType metalType = MetalType::Copper;
  engine::Color color;
};

class MetalColorsContainer {
 public:
  // A metal's share of the basket's total weight in percent, 0 for an empty basket.
  using BasketShare = std::function<float(MetalType)>;

  std::vector<MetalColors> fusionColors;  // the first entry of a metal counts
  CurrentLevelInfo* currentLevelInfo = nullptr;
  CurrentPlayerScore* currentPlayerScore = nullptr;
  engine::Color defaultColor;  // for a metal without an entry

  // The colour of the first entry for the metal, or defaultColor.
  engine::Color GetMetalColor(MetalType metalType) const;
  // Sum over the recipe's metals of colour × basket share ÷ 100, alpha included, unclamped; the
  // recipe's own shares only choose which metals count. (0, 0, 0, 0) for an empty recipe.
  engine::Color GetColor(const MetalRatio& recipe, const BasketShare& basketShare) const;
  // The statuette's colour: the current level's recipe mixed by the player score's basket shares;
  // (0, 0, 0, 0) before the first level or without a score.
  engine::Color GetColor() const;
};

}  // namespace game
