// PhysicsSystem: the world's rigid-body physics on Bullet, stepped once per engine physics step.
//
// Add it before creating physics objects: world.AddSystem<PhysicsSystem>(). Each physics step
// runs exactly one simulation step of Time::fixedDeltaTime, so simulated time is engine time.
//
// Triggers: after each step, every pair of a trigger and another collider that overlaps now and
// did not at the previous step gets one OnTriggerEnter on each side: every active, enabled
// component of the trigger's object receives the other collider, and those of the other's object
// receive the trigger. As usual in rigid-body engines, a pair counts only when at least one of the
// two objects has an active RigidBody (kinematic will do), so static scenery lying in a static
// trigger raises nothing. Leaving and entering again, or being deactivated and activated
// while inside, is a new overlap.
#pragma once

#include <limits>
#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/world_system.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class BulletScene;
class TriggerPairs;

class PhysicsSystem : public WorldSystem {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;

  static Vec3 DefaultGravity() { return {0.0f, -9.81f, 0.0f}; }

  const Vec3& gravity() const;
  void SetGravity(const Vec3& gravity);

  // The nearest collider along the ray within maxDistance (infinite by default), on a layer of
  // layerMask. Disabled colliders and inactive objects are never hit; triggers are unless asked
  // otherwise; a ray that starts inside a collider does not hit that collider. Sees transforms as
  // they are now, including moves made by code since the last step.
  [[nodiscard]] std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                                  LayerMask layerMask = kAllLayers,
                                                  QueryTriggers triggers = QueryTriggers::Hit);

  // Bodies, static colliders and triggers taking part in the simulation now.
  int CollisionObjectCount() const;
  // Pairs of objects near each other with one of the two awake: those whose contacts a step
  // searches. Bodies asleep or settled against each other, or against static colliders, add none.
  int AwakePairCount() const;

  void PhysicsStep() override;
  void AfterPhysicsStep() override;
  void OnObjectFreed(const SceneObject& object) override;

 private:
  friend class Collider;
  friend class RigidBody;
  BulletScene& scene() { return *scene_; }

  std::unique_ptr<BulletScene> scene_;
  std::unique_ptr<TriggerPairs> triggerPairs_;
};

}  // namespace engine
