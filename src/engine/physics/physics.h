// Physics: static access to the current world's PhysicsSystem, for game code that has no world.
#pragma once

#include <limits>
#include <optional>

#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class PhysicsSystem;

class Physics {
 public:
  // The PhysicsSystem of World::Current(), or none.
  static PhysicsSystem* system();
  // The current world's gravity; PhysicsSystem::DefaultGravity() when it has no physics.
  static Vec3 gravity();
  // PhysicsSystem::Raycast in the current world; no hit when it has no physics.
  [[nodiscard]] static std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                                         float maxDistance = std::numeric_limits<float>::infinity(),
                                                         LayerMask layerMask = kAllLayers,
                                                         QueryTriggers triggers = QueryTriggers::Hit);
};

}  // namespace engine
