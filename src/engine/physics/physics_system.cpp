// PhysicsSystem: one Bullet step per physics step, then the trigger enters of that step.
#include "engine/physics/physics_system.h"

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_clock.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/trigger_pairs.h"

namespace engine {
namespace {

// Handlers may deactivate objects or add components: go over a snapshot and check each in turn.
void DeliverTriggerEnter(const Ref<Collider>& receiver, const Ref<Collider>& other) {
  // Handlers of an earlier overlap, or of this one's other side, may have removed or disabled
  // either collider since the overlaps were found.
  if (!receiver || !other || !receiver->IsActiveAndEnabled() || !other->IsActiveAndEnabled()) return;
  std::vector<Ref<Component>> components;
  for (const auto& component : receiver->sceneObject().components()) components.emplace_back(component.get());
  for (const Ref<Component>& component : components) {
    // Both references are tested again for each component, since the handler that just ran may
    // have destroyed either one.
    if (component && other && component->IsActiveAndEnabled()) component->OnTriggerEnter(*other);
  }
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world)
    : WorldSystem(world),
      scene_(std::make_unique<BulletScene>(DefaultGravity())),
      triggerPairs_(std::make_unique<TriggerPairs>()) {}

// Defined here, where BulletScene and TriggerPairs are complete types; the header only declares
// them, and unique_ptr cannot delete an incomplete type.
PhysicsSystem::~PhysicsSystem() = default;

const Vec3& PhysicsSystem::gravity() const { return scene_->gravity(); }

int PhysicsSystem::CollisionObjectCount() const { return scene_->CollisionObjectCount(); }

int PhysicsSystem::AwakePairCount() const { return scene_->AwakePairCount(); }

void PhysicsSystem::SetGravity(const Vec3& gravity) { scene_->SetGravity(gravity); }

std::optional<RaycastHit> PhysicsSystem::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask layerMask, QueryTriggers triggers) {
  return scene_->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

void PhysicsSystem::PhysicsStep() {
  // Moves made by code go to Bullet first, so that this step already works with them.
  scene_->PushTransforms();
  scene_->Step(Time::fixedDeltaTime);
}

void PhysicsSystem::AfterPhysicsStep() {
  // FindTriggerOverlaps() gives the present overlaps and Update() picks the new ones: a pair that
  // overlaps in steps 5, 6 and 8 but not 7 is delivered after 5 and 8.
  for (const TriggerOverlap& overlap : triggerPairs_->Update(scene_->FindTriggerOverlaps())) {
    DeliverTriggerEnter(overlap.trigger, overlap.other);
    DeliverTriggerEnter(overlap.other, overlap.trigger);
  }
}

void PhysicsSystem::OnObjectFreed(const SceneObject& object) { scene_->Forget(object); }

}  // namespace engine
