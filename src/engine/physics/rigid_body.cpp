// RigidBody: its settings, its motion and the forces it takes, on the Bullet body while it has one.
#include "engine/physics/rigid_body.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/physics_system.h"

namespace engine {

// Holds a body's settings and passes motion and forces to its Bullet body while entry_ has one.
// Setters such as SetMass() store the value and rebuild the entry through Changed(). Without a
// Bullet body, velocities are kept in the start members, which the getters then return, while
// forces are dropped.
RigidBody::~RigidBody() {
  if (system_) system_->scene().Unregister(*this);
}

void RigidBody::SetMass(float kilograms) {
  // Written as a negation so that NaN is refused along with zero and negative masses.
  if (!(kilograms > 0.0f)) {
    Log::Warning(
        fmt::format("the rigid body of '{}' needs a positive mass, not {}; keeping {} kg", name(), kilograms, mass_));
    return;
  }
  mass_ = kilograms;
  Changed();
}

void RigidBody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  Changed();
}

void RigidBody::SetUseGravity(bool useGravity) {
  if (useGravity_ == useGravity) return;
  useGravity_ = useGravity;
  Changed();
}

void RigidBody::SetDrag(float drag) {
  // Negative drag becomes 0, and so does NaN, because std::max returns its first argument when the
  // comparison fails.
  drag_ = std::max(0.0f, drag);
  Changed();
}

void RigidBody::SetAngularDrag(float angularDrag) {
  angularDrag_ = std::max(0.0f, angularDrag);
  Changed();
}

void RigidBody::SetSettles(bool settles) {
  if (settles_ == settles) return;
  settles_ = settles;
  // A body already at rest must wake to leave the settled state; turning settling on needs no such
  // push.
  if (!settles) WakeUp();
}

bool RigidBody::IsSettled() const { return entry_ && entry_->settled; }

void RigidBody::Changed() {
  if (entry_) system_->scene().Rebuild(*entry_);
}

Vec3 RigidBody::velocity() const {
  return entry_ && entry_->body ? ToVec3(entry_->body->getLinearVelocity()) : startVelocity_;
}

void RigidBody::SetVelocity(const Vec3& velocity) {
  if (!entry_ || !entry_->body) {
    startVelocity_ = velocity;
    return;
  }
  // Bullet does not move a sleeping body, and setting its velocity alone does not wake it.
  system_->scene().WakeUp(*entry_);
  entry_->body->setLinearVelocity(ToBullet(velocity));
}

Vec3 RigidBody::angularVelocity() const {
  return entry_ && entry_->body ? ToVec3(entry_->body->getAngularVelocity()) : startAngularVelocity_;
}

void RigidBody::SetAngularVelocity(const Vec3& angularVelocity) {
  if (!entry_ || !entry_->body) {
    startAngularVelocity_ = angularVelocity;
    return;
  }
  system_->scene().WakeUp(*entry_);
  entry_->body->setAngularVelocity(ToBullet(angularVelocity));
}

Vec3 RigidBody::worldCenterOfMass() const {
  return entry_ && entry_->body ? ToVec3(entry_->body->getCenterOfMassPosition()) : transform().position();
}

bool RigidBody::IsSleeping() const {
  // Reads Bullet's own sleep state; IsSettled() reports a separate flag of the entry.
  return entry_ && entry_->body && entry_->body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp() {
  if (entry_ && entry_->body) system_->scene().WakeUp(*entry_);
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
  if (entry_ && entry_->body) system_->scene().ApplyForce(*entry_, force, mode);
}

void RigidBody::AddExplosionForce(float strength, const Vec3& center, float radius, ForceMode mode) {
  // The last test also turns away a NaN radius and keeps the division below from dividing by zero.
  if (!entry_ || !entry_->body || !(radius > 0.0f)) return;
  const Vec3 offset = worldCenterOfMass() - center;
  const float distance = glm::length(offset);
  if (distance >= radius) return;
  // At the very centre there is no direction to normalise, so the push goes straight up.
  const Vec3 direction = distance > 1e-6f ? offset / distance : Vec3(0.0f, 1.0f, 0.0f);
  // The push fades linearly to nothing at the radius: strength 100 and radius 4 give 75 at
  // distance 1 and 25 at distance 3.
  AddForce(direction * (strength * (1.0f - distance / radius)), mode);
}

void RigidBody::OnEnable() {
  auto* system = world().GetSystem<PhysicsSystem>();
  if (!system) {
    Log::Warning(
        fmt::format("the rigid body of '{}' is not simulated: its world has no PhysicsSystem; add one with "
                    "world.AddSystem<PhysicsSystem>() before creating physics objects",
                    name()));
    return;
  }
  system_ = system;
  system_->scene().Register(*this);
}

void RigidBody::OnDisable() {
  if (system_) system_->scene().Unregister(*this);
  // The destructor tests system_, so clearing it prevents a second Unregister().
  system_ = nullptr;
}

}  // namespace engine
