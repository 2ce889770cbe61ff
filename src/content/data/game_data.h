// Everything the data folder authors: tuning, the delivery count, the item catalogue and metal colours.
#pragma once

#include "game/level/level_base_settings.h"
#include "game/level/level_settings.h"
#include "game/level/metal_items_container.h"
#include "game/prize/metal_colors_container.h"

namespace content {

struct GameData {
  game::LevelSettings levelSettings;
  game::LevelBaseSettings levelBaseSettings;
  int oneMetalItemsCount = 20;  // LevelGenerator's items per recipe metal
  game::MetalItemsContainer metalItems;
  game::MetalColorsContainer metalColors;
};

}  // namespace content
