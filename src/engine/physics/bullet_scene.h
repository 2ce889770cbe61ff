// BulletScene: the Bullet world behind PhysicsSystem and the records that tie components to it.
//
// One PhysicsEntry per scene object with physics components. Every structural change (a
// component enabled or disabled, a dimension, the mass or the kinematic flag changed) rebuilds
// the entry's Bullet objects at once; a dynamic body keeps its btRigidBody through a rebuild, so
// it keeps its velocity and the forces added for the next step.
//
// A body that settles (RigidBody::SetSettles) and has lain still for a moment becomes a fixed
// obstacle: Bullet then treats it as static, so a heap of settled bodies costs no contact work
// among itself and stays as it lies while new bodies land on it. It moves again, with its
// neighbours that it may hold up, when code wakes it, moves it or pushes it, or when something
// near it goes, moves by code or wakes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"
#include "engine/physics/bullet_dynamics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_pairs.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
struct PhysicsEntry;

struct ColliderRecord {
  Collider* collider = nullptr;
  PhysicsEntry* entry = nullptr;
  std::uint64_t id = 0;
  std::unique_ptr<btCollisionShape> shape;          // while built
  std::unique_ptr<btCollisionObject> standalone;    // a static collider or a trigger, while built
  btTransform offset = btTransform::getIdentity();  // from the pivot, scaled
};

struct PhysicsEntry {
  SceneObject* sceneObject = nullptr;
  RigidBody* rigidBody = nullptr;  // registered; simulated only while active and enabled
  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;                   // while the rigid body is built
  std::vector<ColliderRecord*> compoundParts;          // by child index
  btTransform principal = btTransform::getIdentity();  // body frame (centre of mass) from the pivot
  Vec3 syncedPosition{0.0f};                           // the pose last given to or taken from Bullet
  Quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 syncedScale{1.0f};
  std::uint64_t syncedChange = 0;  // the transform's LatestChangeInChain() when the pose above was read
  bool restWritten = false;        // the pose it fell asleep in has reached the transform
  btVector3 inertia{0, 0, 0};      // of the dynamic body, kept while it is settled
  btTransform stillPose = btTransform::getIdentity();  // a body that settles has stayed near it
  float stillSeconds = 0.0f;                           // for so long
  bool settled = false;                                // held in place as a static object; see the file comment

  bool HasBodyInWorld() const { return body && body->getBroadphaseHandle() != nullptr; }
  bool IsDynamic() const { return HasBodyInWorld() && !body->isKinematicObject(); }
};

// What a Bullet collision object stands for, in its user index; its user pointer is then the
// ColliderRecord (a static collider or a trigger) or the PhysicsEntry (a body's compound).
enum BulletObjectKind : int { kNotOurs = 0, kColliderObject = 1, kBodyObject = 2 };

// The collider behind a Bullet object, given the compound child index for a body; none if unknown.
ColliderRecord* RecordOf(const btCollisionObject& object, int childIndex);

class BulletScene {
 public:
  explicit BulletScene(const Vec3& gravity);
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(RigidBody& rigidBody);
  void Unregister(RigidBody& rigidBody);
  void Rebuild(PhysicsEntry& entry);
  // Drops whatever still points into an object that is being freed.
  void Forget(const SceneObject& object);

  const Vec3& gravity() const { return gravity_; }
  void SetGravity(const Vec3& gravity);

  // Before a step or a query: poses changed by code, and scale changes, reach Bullet.
  void PushTransforms();
  // One simulation step of `seconds`, then dynamic bodies write their poses back.
  void Step(float seconds);
  // Overlaps of every built trigger with colliders of other objects, one of the two with a body and
  // one of the two with a component that handles OnTriggerEnter.
  std::vector<TriggerOverlap> FindTriggerOverlaps();
  [[nodiscard]] std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                  LayerMask layerMask, QueryTriggers triggers);

  // Bodies, static colliders and triggers now in the Bullet world.
  int CollisionObjectCount() const { return world_->getNumCollisionObjects(); }
  int AwakePairCount() const;

  // Body operations for RigidBody; the entry's body must be built.
  void ApplyForce(PhysicsEntry& entry, const Vec3& force, ForceMode mode);
  // Activates the body, and a settled one moves again first.
  void WakeUp(PhysicsEntry& entry);
  // Settled bodies now held in place.
  int SettledCount() const { return settledCount_; }

 private:
  // A new empty world with the scene's gravity; the collision configuration's pools are kept.
  void BuildWorld();
  PhysicsEntry& EntryFor(SceneObject& object);
  void EraseIfUnused(PhysicsEntry& entry);
  void RemoveFromWorld(PhysicsEntry& entry);
  // Bullet leaves sleeping bodies where they are when what they rest on goes or moves.
  void WakeTouching(const btCollisionObject& object);
  // Settled bodies whose bounds come near `object`'s move again, and in turn those near them.
  void WakeSettledNear(const btCollisionObject& object);
  void Settle(PhysicsEntry& entry);
  // Back to a dynamic body, with no velocity; nothing else is woken.
  void Unsettle(PhysicsEntry& entry);
  // A body that settles counts the time it has been still, and settles once that is long enough.
  void CountStillness(PhysicsEntry& entry, float seconds);
  void BuildBody(PhysicsEntry& entry, const btTransform& pivot);
  void PlaceStandalones(PhysicsEntry& entry, const btTransform& pivot);
  void WriteBack(PhysicsEntry& entry);
  float ReachFrom(const Vec3& origin) const;

  Vec3 gravity_;
  std::uint64_t nextColliderId_ = 1;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<BulletDynamicsWorld> world_;
  std::vector<std::unique_ptr<PhysicsEntry>> entries_;
  std::unordered_map<const SceneObject*, PhysicsEntry*> entryOf_;
  int settledCount_ = 0;
  bool closing_ = false;  // the scene is going: no neighbour is woken and no world built again
};

}  // namespace engine
