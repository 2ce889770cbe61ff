// The level scene "FirstLevel": the belt with its items, the basket, the floor and the viewpoints.
#pragma once

#include "engine/core/math.h"

namespace engine {
class World;
}

namespace content {

class GameAssets;

inline constexpr const char* kFirstLevelSceneName = "FirstLevel";

// Where the level's pieces stand, in world units (y up; the belt runs along x, items ride to -x).
struct FirstLevelLayout {
  static constexpr float kBeltTop = 0.8f;
  static constexpr float kItemHeight = 1.1f;    // the pivot height of an item on the belt
  static constexpr float kBeltStart = 15.0f;    // stripes come back here
  static constexpr float kBeltEnd = -19.0f;     // items leave the belt here
  static constexpr float kSpawnSpacing = 3.0f;  // three spawn points, 3 apart: items 3 apart
  // The last spawn point, where the spacing is measured from. An item parked by the pool waits at the
  // origin, less than 9 units from it, so a parked item never starts a batch; anything in the basket
  // lies more than 9 units from it, so a thrown last item starts the next batch during its flight.
  static constexpr float kLastSpawnX = 8.0f;
  static inline const engine::Vec3 kBasketBottom{-3.0f, 0.6f, -5.5f};
  static inline const engine::Vec3 kBasketInner{3.0f, 1.5f, 3.0f};  // inside size of the basket
  static inline const engine::Vec3 kGoal{-3.0f, 1.0f, -5.5f};
};

// Builds the level scene into the world; its LevelManager starts the level on OnStartLevel.
void BuildFirstLevelScene(engine::World& world, GameAssets& assets);

}  // namespace content
