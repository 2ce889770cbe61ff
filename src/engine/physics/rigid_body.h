// RigidBody: makes its scene object move under gravity, forces and contacts, or, when kinematic,
// follow its transform and push what it meets.
//
// The body's shape is the compound of the enabled, solid colliders on the same scene object; its
// centre of mass and inertia come from them (by volume). Before each physics step a kinematic
// body moves to its transform, and a dynamic body whose transform code changed since the last
// step is put there, keeping its velocity; after the step a dynamic body writes its pose to the
// transform. Deactivating the object takes the body out of the world and forgets its motion; a
// velocity set while it is out is the one it starts with when it comes back.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsSystem;
struct PhysicsEntry;

enum class ForceMode {
  Force,           // newtons, spread over the next physics step
  Acceleration,    // metres per second squared over the next step, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

class RigidBody : public Component {
 public:
  ~RigidBody() override;

  float mass() const { return mass_; }
  void SetMass(float kilograms);  // positive
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  // Velocity decays as e^(-drag * seconds); 0 keeps it (ballistic flight).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);

  // World space, metres per second. A kinematic body reports the motion of its last step.
  Vec3 velocity() const;
  void SetVelocity(const Vec3& velocity);
  // World space, radians per second.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& angularVelocity);
  Vec3 worldCenterOfMass() const;
  // True when the body came to rest and the world stopped simulating it until something wakes it
  // (a force, a new velocity, a move by code, a collision).
  bool IsSleeping() const;
  void WakeUp();
  // A body that settles is held in place as a fixed obstacle once it has lain still for a moment,
  // so that a heap of them costs the physics nothing; it moves again when it is woken, moved or
  // pushed by code, or when something near it goes, wakes or is moved by code. Others landing on
  // it do not move it. Off by default.
  bool settles() const { return settles_; }
  void SetSettles(bool settles);
  // Held in place after settling; also IsSleeping().
  bool IsSettled() const;

  // Through the centre of mass. Ignored by a kinematic body or one out of the world.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // Pushes away from `center` along the line to the body's centre of mass, with `strength`
  // falling linearly from the centre to nothing at `radius`; no upward lift. A body at the very
  // centre is pushed straight up.
  void AddExplosionForce(float strength, const Vec3& center, float radius, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class BulletScene;
  void Changed();

  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  bool settles_ = false;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  Vec3 startVelocity_{0.0f};  // used while out of the world
  Vec3 startAngularVelocity_{0.0f};
  PhysicsSystem* system_ = nullptr;  // while registered
  PhysicsEntry* entry_ = nullptr;    // while registered
};

}  // namespace engine
