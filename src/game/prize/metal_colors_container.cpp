// Colour look-up and the basket-weighted mix.
#include "game/prize/metal_colors_container.h"

namespace game {

engine::Color MetalColorsContainer::GetMetalColor(MetalType metalType) const {
  for (const MetalColors& entry : fusionColors) {
    if (entry.metalType == metalType) return entry.color;
  }
  return defaultColor;
}

engine::Color MetalColorsContainer::GetColor(const MetalRatio& recipe, const BasketShare& basketShare) const {
  engine::Color mix = engine::Color::Clear();
  for (const OneMetalRatio& line : recipe.metalRatios) {
    mix = mix + GetMetalColor(line.metalType) * (basketShare(line.metalType) / 100.0f);
  }
  return mix;
}

}  // namespace game
