// CurrentSingleScriptsContainer: where the single components of the loaded level scene register.
#pragma once

#include "engine/core/object.h"
#include "game/shared/i_level_manager.h"
#include "game/shared/shared_data_asset.h"

namespace game {

class BucketBoundsController;
class BucketController;
class CameraPositions;
class GoalPositionsController;
class HummerController;

// Each component overwrites its own slot when it is created (the hammer: each time it is enabled).
// Between the unload of a level scene and the next registration a slot is empty, since the engine
// clears references to destroyed components.
class CurrentSingleScriptsContainer : public SharedDataAsset {
 public:
  // Empties all six slots.
  void ClearAllReferences();

  engine::Ref<game::BucketBoundsController> BucketBoundsController;
  engine::Ref<ILevelManager> LevelManager;
  engine::Ref<game::CameraPositions> CameraPositions;
  engine::Ref<game::BucketController> BucketController;
  engine::Ref<game::GoalPositionsController> GoalPositionsController;
  engine::Ref<game::HummerController> HummerController;
};

}  // namespace game
