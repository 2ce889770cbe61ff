// Colour look-up and the basket-weighted mix.
#include "game/prize/metal_colors_container.h"

#include "game/score/current_player_score.h"
#include "game/shared/current_level_info.h"

namespace game {

// Looks up a colour per metal and adds the colours up, weighted by basket share. The overload
// without arguments supplies the current recipe and the player's score to the general one.
engine::Color MetalColorsContainer::GetMetalColor(MetalType metalType) const {
  for (const MetalColors& entry : fusionColors) {
    if (entry.metalType == metalType) return entry.color;
  }
  return defaultColor;
}

engine::Color MetalColorsContainer::GetColor(const MetalRatio& recipe, const BasketShare& basketShare) const {
  engine::Color mix = engine::Color::Clear();
  for (const OneMetalRatio& line : recipe.metalRatios) {
    // Shares of 50 and 25 percent add half of one colour and a quarter of the other. Basket metals
    // outside the recipe add nothing, so the weights can sum to less than 1.
    mix = mix + GetMetalColor(line.metalType) * (basketShare(line.metalType) / 100.0f);
  }
  return mix;
}

engine::Color MetalColorsContainer::GetColor() const {
  if (!currentLevelInfo || !currentLevelInfo->LevelInfo || !currentPlayerScore) return engine::Color::Clear();
  const CurrentPlayerScore& score = *currentPlayerScore;
  return GetColor(currentLevelInfo->LevelInfo->metalRatio,
                  [&score](MetalType metal) { return score.GetPercentageOfMetalItems(metal); });
}

}  // namespace game
