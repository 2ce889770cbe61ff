// Recipe look-up of the current level.
#include "game/shared/current_level_info.h"

namespace game {

float CurrentLevelInfo::GetPercentageOfMetalInRecipe(MetalType metalType) const {
  if (!LevelInfo) return 0.0f;
  for (const OneMetalRatio& line : LevelInfo->metalRatio.MetalRatios()) {
    if (line.metalType == metalType) return line.metalRatio;
  }
  return 0.0f;
}

}  // namespace game
