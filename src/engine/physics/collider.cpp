// Collider: joins and leaves the physics world with its enabled state, and rebuilds on changes.
#include "engine/physics/collider.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/physics_system.h"

namespace engine {

// Ties a collider's life to the physics scene: OnEnable() registers it, OnDisable() and the
// destructor take it out, and setters in between ask for a rebuild through ShapeChanged(). In a
// world without a PhysicsSystem, system_ stays null and these calls do nothing.
Collider::~Collider() {
  if (system_) system_->scene().Unregister(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

int Collider::layer() const { return sceneObject().layer(); }

const std::string& Collider::tag() const { return sceneObject().tag(); }

RigidBody* Collider::attachedRigidBody() const {
  // A record alone is not enough: the entry's body must be in the world too.
  if (!record_ || !record_->entry->HasBodyInWorld()) return nullptr;
  return record_->entry->rigidBody;
}

void Collider::ShapeChanged() {
  // Before registration the new value just stays in its member.
  if (record_) system_->scene().Rebuild(*record_->entry);
}

void Collider::OnEnable() {
  auto* system = world().GetSystem<PhysicsSystem>();
  if (!system) {
    Log::Warning(
        fmt::format("the collider of '{}' is not simulated: its world has no PhysicsSystem; add one with "
                    "world.AddSystem<PhysicsSystem>() before creating physics objects",
                    name()));
    return;
  }
  system_ = system;
  system_->scene().Register(*this);
}

void Collider::OnDisable() {
  if (system_) system_->scene().Unregister(*this);
  // Cleared so that the destructor does not unregister a second time.
  system_ = nullptr;
}

}  // namespace engine
