// Emptying the level registry.
#include "game/shared/current_single_scripts_container.h"

namespace game {

// Drops all six registered level references together; a component added as a new slot needs its
// own line here.
void CurrentSingleScriptsContainer::ClearAllReferences() {
  BucketBoundsController = nullptr;
  LevelManager = nullptr;
  CameraPositions = nullptr;
  BucketController = nullptr;
  GoalPositionsController = nullptr;
  HummerController = nullptr;
}

}  // namespace game
