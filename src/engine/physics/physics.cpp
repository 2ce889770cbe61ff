// Physics: the current world's PhysicsSystem behind static calls.
#include "engine/physics/physics.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace engine {

// Looks up the current world's PhysicsSystem afresh on each call and keeps nothing, so a switch of
// World::Current() counts from the next call. Without a world or a system, gravity takes the
// default and a ray meets nothing.
PhysicsSystem* Physics::system() {
  World* world = World::Current();
  return world ? world->GetSystem<PhysicsSystem>() : nullptr;
}

Vec3 Physics::gravity() {
  const PhysicsSystem* physics = system();
  return physics ? physics->gravity() : PhysicsSystem::DefaultGravity();
}

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           LayerMask layerMask, QueryTriggers triggers) {
  PhysicsSystem* physics = system();
  if (!physics) return std::nullopt;
  return physics->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

}  // namespace engine
