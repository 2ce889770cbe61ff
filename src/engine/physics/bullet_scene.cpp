// BulletScene: registration, rebuilding of an object's Bullet objects, pose sync and stepping.
#include "engine/physics/bullet_scene.h"

#include <fmt/format.h>
#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/bullet_shapes.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace {

// Collision groups: kinematic bodies and static colliders never meet each other; triggers meet
// nothing in the broadphase and find their overlaps with contact tests after each step.
constexpr int kStaticMask =
    btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter);

// Bullet's damping is the share of velocity lost per second.
float DampingOf(float drag) { return 1.0f - std::exp(-std::max(0.0f, drag)); }

// Bullet's default pools hold 4096 contact manifolds and collision algorithms (about 4 MiB); a busy
// level uses about 250 of each. Past its pool Bullet takes more from the heap, so this bounds nothing.
constexpr int kPooledPairs = 512;

btDefaultCollisionConstructionInfo PooledPairs() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
  return info;
}

// Bodies that touch sleep only together, after each has been slow for this long (Bullet's default is
// 2 s): a basket's heap, which each throw wakes, then sleeps between throws rather than never.
constexpr float kSecondsAtRestBeforeSleeping = 0.5f;

// A body that settles does so once it has stayed this close to one pose for so long: one that
// rocks or creeps on a heap counts as still, one that slides or rolls away does not.
constexpr float kStillDrift = 0.01f;  // metres
constexpr float kStillTurn = 0.05f;   // radians
constexpr float kSecondsStillBeforeSettling = 0.2f;
// Settled bodies whose bounds come this close to an object's may rest on it or hold it up.
constexpr float kSupportReach = 0.02f;

// The settled bodies whose broadphase bounds meet a box, apart from one object.
class SettledBodiesIn : public btBroadphaseAabbCallback {
 public:
  explicit SettledBodiesIn(const btCollisionObject& apart) : apart_(apart) {}

  bool process(const btBroadphaseProxy* proxy) override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (&object == &apart_ || object.getUserIndex() != kBodyObject) return true;
    auto* entry = static_cast<PhysicsEntry*>(object.getUserPointer());
    if (entry->settled) found.push_back(entry);
    return true;
  }

  std::vector<PhysicsEntry*> found;

 private:
  const btCollisionObject& apart_;
};

// The broadphase keeps a pair while their bounds, grown by several centimetres and by their motion,
// overlap; most such pairs lie well apart. Bullet's own bounds of each object, which already reach
// as far as a contact is kept, tell those apart at once, so they skip the contact search, and any
// contact they had is gone as it would be once searched.
void ContactsWhenBoundsMeet(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const btBroadphaseProxy& first = *pair.m_pProxy0;
  const btBroadphaseProxy& second = *pair.m_pProxy1;
  if (TestAabbAgainstAabb2(first.m_aabbMin, first.m_aabbMax, second.m_aabbMin, second.m_aabbMax)) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  if (!pair.m_algorithm) return;
  btManifoldArray manifolds;
  pair.m_algorithm->getAllContactManifolds(manifolds);
  for (int i = 0; i < manifolds.size(); ++i) {
    if (manifolds[i]->getNumContacts() > 0) manifolds[i]->clearManifold();
  }
}

btVector3 SolidSphereInertia(float mass) { return btVector3(1, 1, 1) * (0.1f * mass); }  // radius 0.5

}  // namespace

ColliderRecord* RecordOf(const btCollisionObject& object, int childIndex) {
  switch (object.getUserIndex()) {
    case kColliderObject:
      return static_cast<ColliderRecord*>(object.getUserPointer());
    case kBodyObject: {
      const auto& parts = static_cast<PhysicsEntry*>(object.getUserPointer())->compoundParts;
      if (parts.empty()) return nullptr;
      return childIndex >= 0 && childIndex < static_cast<int>(parts.size()) ? parts[childIndex] : parts.front();
    }
    default:
      return nullptr;
  }
}

BulletScene::BulletScene(const Vec3& gravity)
    : gravity_(gravity), configuration_(std::make_unique<btDefaultCollisionConfiguration>(PooledPairs())) {
  BuildWorld();
}

void BulletScene::BuildWorld() {
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  dispatcher_->setNearCallback(&ContactsWhenBoundsMeet);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ =
      std::make_unique<BulletDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get());
  world_->setGravity(ToBullet(gravity_));
  gDeactivationTime = kSecondsAtRestBeforeSleeping;  // Bullet's own, for every world
  // Sleeping and static objects keep their bounds; whatever moves them updates its own bounds.
  world_->setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() {
  closing_ = true;
  while (!entries_.empty()) Forget(*entries_.back()->sceneObject);
}

PhysicsEntry& BulletScene::EntryFor(SceneObject& object) {
  if (auto found = entryOf_.find(&object); found != entryOf_.end()) return *found->second;
  auto entry = std::make_unique<PhysicsEntry>();
  entry->sceneObject = &object;
  PhysicsEntry& added = *entry;
  entries_.push_back(std::move(entry));
  entryOf_.emplace(&object, &added);
  return added;
}

void BulletScene::EraseIfUnused(PhysicsEntry& entry) {
  if (entry.rigidBody || !entry.colliders.empty()) return;
  RemoveFromWorld(entry);
  entryOf_.erase(entry.sceneObject);
  std::erase_if(entries_, [&](const std::unique_ptr<PhysicsEntry>& owned) { return owned.get() == &entry; });
  // Bullet's arrays keep the largest size a step ever needed (contacts, pairs, islands); a world
  // left empty, as between scenes, starts over so that one busy scene does not hold that for good.
  if (entries_.empty() && !closing_) BuildWorld();
}

void BulletScene::Register(Collider& collider) {
  PhysicsEntry& entry = EntryFor(collider.sceneObject());
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  record->entry = &entry;
  record->id = nextColliderId_++;
  collider.record_ = record.get();
  entry.colliders.push_back(std::move(record));
  Rebuild(entry);
}

void BulletScene::Unregister(Collider& collider) {
  ColliderRecord* record = collider.record_;
  if (!record) return;
  PhysicsEntry& entry = *record->entry;
  RemoveFromWorld(entry);
  collider.record_ = nullptr;
  std::erase_if(entry.colliders, [&](const std::unique_ptr<ColliderRecord>& owned) { return owned.get() == record; });
  if (entry.rigidBody || !entry.colliders.empty()) {
    Rebuild(entry);
  } else {
    EraseIfUnused(entry);
  }
}

void BulletScene::Register(RigidBody& rigidBody) {
  PhysicsEntry& entry = EntryFor(rigidBody.sceneObject());
  if (entry.rigidBody && entry.rigidBody != &rigidBody) {
    Log::Warning(fmt::format("'{}' has more than one RigidBody; only the first one moves it, remove the others",
                             rigidBody.name()));
    return;
  }
  entry.rigidBody = &rigidBody;
  rigidBody.entry_ = &entry;
  Rebuild(entry);
}

void BulletScene::Unregister(RigidBody& rigidBody) {
  PhysicsEntry* entry = rigidBody.entry_;
  if (!entry) return;
  RemoveFromWorld(*entry);
  entry->body.reset();
  entry->compound.reset();
  entry->compoundParts.clear();
  entry->rigidBody = nullptr;
  rigidBody.entry_ = nullptr;
  rigidBody.startVelocity_ = Vec3(0.0f);
  rigidBody.startAngularVelocity_ = Vec3(0.0f);
  if (entry->colliders.empty()) {
    EraseIfUnused(*entry);
  } else {
    Rebuild(*entry);
  }
}

void BulletScene::Forget(const SceneObject& object) {
  const auto found = entryOf_.find(&object);
  if (found == entryOf_.end()) return;
  PhysicsEntry& entry = *found->second;
  RemoveFromWorld(entry);
  for (const auto& record : entry.colliders) {
    record->collider->record_ = nullptr;
    record->collider->system_ = nullptr;
  }
  entry.colliders.clear();
  if (entry.rigidBody) {
    entry.rigidBody->entry_ = nullptr;
    entry.rigidBody->system_ = nullptr;
    entry.rigidBody = nullptr;
  }
  EraseIfUnused(entry);
}

void BulletScene::RemoveFromWorld(PhysicsEntry& entry) {
  if (entry.HasBodyInWorld()) {
    if (!closing_) WakeTouching(*entry.body);
    world_->removeRigidBody(entry.body.get());
  }
  if (entry.settled) {
    entry.settled = false;  // the body is built again as a dynamic one, if at all
    --settledCount_;
  }
  entry.stillSeconds = 0.0f;
  for (const auto& record : entry.colliders) {
    if (record->standalone && record->standalone->getBroadphaseHandle()) {
      if (!closing_) WakeTouching(*record->standalone);
      world_->removeCollisionObject(record->standalone.get());
    }
  }
}

void BulletScene::WakeTouching(const btCollisionObject& object) {
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
    if (manifold.getBody0() == &object) const_cast<btCollisionObject*>(manifold.getBody1())->activate();
    if (manifold.getBody1() == &object) const_cast<btCollisionObject*>(manifold.getBody0())->activate();
  }
  WakeSettledNear(object);
}

void BulletScene::WakeSettledNear(const btCollisionObject& object) {
  if (settledCount_ == 0 || !object.getBroadphaseHandle()) return;
  const btVector3 reach(kSupportReach, kSupportReach, kSupportReach);
  std::vector<const btCollisionObject*> around{&object};
  while (!around.empty() && settledCount_ > 0) {
    const btCollisionObject& next = *around.back();
    around.pop_back();
    const btBroadphaseProxy& proxy = *next.getBroadphaseHandle();
    SettledBodiesIn near(next);
    broadphase_->aabbTest(proxy.m_aabbMin - reach, proxy.m_aabbMax + reach, near);
    for (PhysicsEntry* entry : near.found) {
      if (!entry->settled) continue;
      Unsettle(*entry);
      entry->body->activate(true);
      around.push_back(entry->body.get());
    }
  }
}

void BulletScene::Settle(PhysicsEntry& entry) {
  btRigidBody& body = *entry.body;
  world_->removeRigidBody(&body);
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setMassProps(0.0f, btVector3(0, 0, 0));  // marks it static as well
  body.updateInertiaTensor();
  world_->addRigidBody(&body, btBroadphaseProxy::StaticFilter, kStaticMask);
  entry.settled = true;
  entry.stillSeconds = 0.0f;
  ++settledCount_;
}

void BulletScene::Unsettle(PhysicsEntry& entry) {
  btRigidBody& body = *entry.body;
  world_->removeRigidBody(&body);
  body.setMassProps(entry.rigidBody->mass(), entry.inertia);
  body.updateInertiaTensor();
  body.setInterpolationWorldTransform(body.getWorldTransform());
  body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  body.forceActivationState(ACTIVE_TAG);
  body.setDeactivationTime(0.0f);
  world_->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  entry.settled = false;
  entry.restWritten = false;
  --settledCount_;
}

void BulletScene::CountStillness(PhysicsEntry& entry, float seconds) {
  const btTransform& pose = entry.body->getWorldTransform();
  const bool near = entry.body->getActivationState() == ISLAND_SLEEPING ||
                    ((pose.getOrigin() - entry.stillPose.getOrigin()).length2() < kStillDrift * kStillDrift &&
                     pose.getRotation().angleShortestPath(entry.stillPose.getRotation()) < kStillTurn);
  if (!near) {
    entry.stillPose = pose;
    entry.stillSeconds = 0.0f;
    return;
  }
  entry.stillSeconds += seconds;
  if (entry.stillSeconds >= kSecondsStillBeforeSettling) Settle(entry);
}

void BulletScene::WakeUp(PhysicsEntry& entry) {
  if (!entry.HasBodyInWorld()) return;
  if (entry.settled) {
    Unsettle(entry);
    WakeSettledNear(*entry.body);  // what it held up
  }
  entry.body->activate(true);
}

void BulletScene::Rebuild(PhysicsEntry& entry) {
  RemoveFromWorld(entry);
  const Transform& transform = entry.sceneObject->transform();
  entry.syncedPosition = transform.position();
  entry.syncedRotation = transform.rotation();
  entry.syncedScale = transform.lossyScale();
  entry.syncedChange = transform.LatestChangeInChain();
  entry.restWritten = false;
  const btTransform pivot = ToBullet(entry.syncedPosition, entry.syncedRotation);
  const bool hasBody = entry.rigidBody && entry.rigidBody->IsActiveAndEnabled();

  // The old compound still points at the old shapes until the body takes its new one.
  std::vector<std::unique_ptr<btCollisionShape>> retired;
  entry.compoundParts.clear();
  for (const auto& record : entry.colliders) {
    record->standalone.reset();
    retired.push_back(std::move(record->shape));
    const Collider& collider = *record->collider;
    if (!collider.IsActiveAndEnabled()) continue;
    record->shape = BuildBulletShape(collider.Shape(), entry.syncedScale);
    if (!record->shape) continue;
    record->offset = btTransform(btQuaternion::getIdentity(), ToBullet(collider.center() * entry.syncedScale));
    if (hasBody && !collider.IsTrigger()) {
      entry.compoundParts.push_back(record.get());
      continue;
    }
    record->standalone = std::make_unique<btCollisionObject>();
    record->standalone->setCollisionShape(record->shape.get());
    record->standalone->setUserIndex(kColliderObject);
    record->standalone->setUserPointer(record.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    record->standalone->setCollisionFlags(flags);
    // As Bullet does for static bodies: contacts with sleeping bodies need no checks.
    record->standalone->setActivationState(ISLAND_SLEEPING);
  }
  if (hasBody) {
    BuildBody(entry, pivot);
  } else {
    entry.body.reset();
    entry.compound.reset();
  }
  PlaceStandalones(entry, pivot);
}

void BulletScene::BuildBody(PhysicsEntry& entry, const btTransform& pivot) {
  RigidBody& rigidBody = *entry.rigidBody;
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = nullptr;
  btTransform principal = btTransform::getIdentity();
  btVector3 inertia = SolidSphereInertia(rigidBody.mass());
  if (entry.compoundParts.size() == 1) {
    // One collider is the body's shape itself, centred on its centre of mass: a compound would
    // only cost Bullet extra work on every contact.
    shape = entry.compoundParts.front()->shape.get();
    principal = entry.compoundParts.front()->offset;
    shape->calculateLocalInertia(rigidBody.mass(), inertia);
  } else {
    compound = std::make_unique<btCompoundShape>();
    std::vector<btScalar> masses;
    float totalVolume = 0.0f;
    for (ColliderRecord* part : entry.compoundParts) {
      compound->addChildShape(part->offset, part->shape.get());
      masses.push_back(ShapeVolume(*part->shape));
      totalVolume += masses.back();
    }
    if (!masses.empty()) {
      for (btScalar& mass : masses) mass *= rigidBody.mass() / totalVolume;
      compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
      // Children are placed in the body's frame: its origin is the centre of mass.
      const btTransform toBody = principal.inverse();
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        compound->updateChildTransform(i, toBody * compound->getChildTransform(i), false);
      }
      compound->recalculateLocalAabb();
    }
    shape = compound.get();
  }
  entry.principal = principal;
  entry.inertia = inertia;
  const btTransform pose = pivot * principal;

  if (!entry.body) {
    btRigidBody::btRigidBodyConstructionInfo info(rigidBody.mass(), nullptr, shape, inertia);
    info.m_startWorldTransform = pose;
    entry.body = std::make_unique<btRigidBody>(info);
    entry.body->setLinearVelocity(ToBullet(rigidBody.startVelocity_));
    entry.body->setAngularVelocity(ToBullet(rigidBody.startAngularVelocity_));
    rigidBody.startVelocity_ = Vec3(0.0f);
    rigidBody.startAngularVelocity_ = Vec3(0.0f);
  } else {
    entry.body->setCollisionShape(shape);
    entry.body->setWorldTransform(pose);
    entry.body->setInterpolationWorldTransform(pose);
  }
  entry.compound = std::move(compound);

  btRigidBody& body = *entry.body;
  body.setUserIndex(kBodyObject);
  body.setUserPointer(&entry);
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  int group = btBroadphaseProxy::DefaultFilter;
  int mask = btBroadphaseProxy::AllFilter;
  if (rigidBody.IsKinematic()) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
    group = btBroadphaseProxy::KinematicFilter;
    mask = kStaticMask;
  } else {
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(rigidBody.mass(), inertia);
    body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  body.updateInertiaTensor();
  body.setGravity(rigidBody.useGravity() ? ToBullet(gravity_) : btVector3(0, 0, 0));
  body.setDamping(DampingOf(rigidBody.drag()), DampingOf(rigidBody.angularDrag()));

  // Continuous collision for small fast bodies, so a throw does not pass through a thin wall.
  btVector3 low;
  btVector3 high;
  shape->getAabb(btTransform::getIdentity(), low, high);
  const btVector3 size = high - low;
  const float smallest = std::max(0.0f, std::min({size.x(), size.y(), size.z()}));
  body.setCcdMotionThreshold(0.5f * smallest);
  body.setCcdSweptSphereRadius(0.4f * smallest);

  world_->addRigidBody(&body, group, mask);
}

void BulletScene::PlaceStandalones(PhysicsEntry& entry, const btTransform& pivot) {
  for (const auto& record : entry.colliders) {
    btCollisionObject* object = record->standalone.get();
    if (!object) continue;
    object->setWorldTransform(pivot * record->offset);
    if (object->getBroadphaseHandle()) {
      // A static collider moved by code; a trigger has no contacts to wake.
      if (!entry.HasBodyInWorld() && !record->collider->IsTrigger()) WakeTouching(*object);
      world_->updateSingleAabb(object);
    } else if (record->collider->IsTrigger()) {
      world_->addCollisionObject(object, btBroadphaseProxy::SensorTrigger, 0);
    } else {
      world_->addCollisionObject(object, btBroadphaseProxy::StaticFilter, kStaticMask);
    }
  }
}

int BulletScene::AwakePairCount() const {
  const btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
  int awake = 0;
  for (int i = 0; i < pairs.size(); ++i) {
    const auto* first = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    if (first->isActive() || second->isActive()) ++awake;
  }
  return awake;
}

void BulletScene::SetGravity(const Vec3& gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBullet(gravity));
  for (const auto& entry : entries_) {
    if (!entry->body) continue;
    if (entry->settled) Unsettle(*entry);
    entry->body->setGravity(entry->rigidBody->useGravity() ? ToBullet(gravity) : btVector3(0, 0, 0));
    entry->body->activate(true);
  }
}

void BulletScene::PushTransforms() {
  // Rebuild only replaces an entry's Bullet objects, so the list stays as it is.
  for (const auto& owned : entries_) {
    PhysicsEntry& entry = *owned;
    const Transform& transform = entry.sceneObject->transform();
    const std::uint64_t change = transform.LatestChangeInChain();
    if (change <= entry.syncedChange) continue;  // nothing above it has been touched
    if (transform.lossyScale() != entry.syncedScale) {
      Rebuild(entry);
      continue;
    }
    entry.syncedChange = change;
    const Vec3 position = transform.position();
    const Quat rotation = transform.rotation();
    if (position == entry.syncedPosition && rotation == entry.syncedRotation) continue;
    entry.syncedPosition = position;
    entry.syncedRotation = rotation;
    const btTransform pivot = ToBullet(position, rotation);
    if (entry.HasBodyInWorld()) {
      btRigidBody& body = *entry.body;
      if (entry.settled) {
        Unsettle(entry);
        WakeSettledNear(body);  // what it held up where it was
      }
      const btTransform pose = pivot * entry.principal;
      body.setWorldTransform(pose);
      // A kinematic body keeps its last pose as the interpolation start, from which Bullet
      // derives its velocity; a dynamic one is put there as it is.
      if (!body.isKinematicObject()) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
        entry.restWritten = false;
      }
      world_->updateSingleAabb(&body);
      if (body.isKinematicObject()) WakeSettledNear(body);  // static bodies do not meet kinematic ones
    }
    PlaceStandalones(entry, pivot);
  }
}

void BulletScene::Step(float seconds) {
  [[maybe_unused]] const int steps = world_->stepSimulation(seconds, 1, seconds);
  assert(steps == 1 && "one engine physics step must be exactly one Bullet step");
  for (const auto& entry : entries_) {
    if (!entry->IsDynamic()) continue;
    if (entry->body->isActive()) {
      entry->restWritten = false;
      WriteBack(*entry);
    } else if (!entry->restWritten) {
      entry->restWritten = true;
      WriteBack(*entry);
    }
    if (entry->rigidBody->settles() && !entry->settled) CountStillness(*entry, seconds);
  }
}

void BulletScene::WriteBack(PhysicsEntry& entry) {
  const btTransform pivot = entry.body->getWorldTransform() * entry.principal.inverse();
  Transform& transform = entry.sceneObject->transform();
  transform.SetPosition(ToVec3(pivot.getOrigin()));
  transform.SetRotation(ToQuat(pivot.getRotation()));
  entry.syncedPosition = transform.position();
  entry.syncedRotation = transform.rotation();
  entry.syncedChange = transform.LatestChangeInChain();
  world_->updateSingleAabb(entry.body.get());
  PlaceStandalones(entry, pivot);
}

void BulletScene::ApplyForce(PhysicsEntry& entry, const Vec3& force, ForceMode mode) {
  if (!entry.IsDynamic()) return;
  WakeUp(entry);
  btRigidBody& body = *entry.body;
  const btVector3 amount = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(amount);
      break;
    case ForceMode::Acceleration:
      body.applyCentralForce(amount / body.getInvMass());
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(amount);
      break;
    case ForceMode::VelocityChange:
      body.setLinearVelocity(body.getLinearVelocity() + amount);
      break;
  }
}

}  // namespace engine
