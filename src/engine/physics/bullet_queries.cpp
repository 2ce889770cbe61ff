// BulletScene queries: rays against the world and the overlaps of triggers after a step.
#include "engine/physics/bullet_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {

const PhysicsEntry* EntryOf(const btCollisionObject& object) {
  switch (object.getUserIndex()) {
    case kColliderObject:
      return static_cast<const ColliderRecord*>(object.getUserPointer())->entry;
    case kBodyObject:
      return static_cast<const PhysicsEntry*>(object.getUserPointer());
    default:
      return nullptr;
  }
}

const SceneObject* OwnerOf(const btCollisionObject& object) {
  const PhysicsEntry* entry = EntryOf(object);
  return entry != nullptr ? entry->sceneObject : nullptr;
}

// Filters by the layer of the collider's scene object, read when the ray is cast, instead of
// Bullet's collision groups; and remembers which part of a compound was hit.
class LayerRayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  LayerRayCallback(const btVector3& from, const btVector3& to, LayerMask layerMask, QueryTriggers triggers)
      : ClosestRayResultCallback(from, to), layerMask_(layerMask), triggers_(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const SceneObject* owner = OwnerOf(object);
    if (!owner || (LayerBit(owner->layer()) & layerMask_) == 0) return false;
    if (triggers_ == QueryTriggers::Ignore && object.getUserIndex() == kColliderObject) {
      return !static_cast<const ColliderRecord*>(object.getUserPointer())->collider->IsTrigger();
    }
    return true;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  int childIndex = -1;

 private:
  LayerMask layerMask_;
  QueryTriggers triggers_;
};

// Each side's object is on a layer that the other side meets, when that side is a trigger.
bool LayersMeet(const ColliderRecord& trigger, const btCollisionObject& other, const PhysicsEntry& otherEntry) {
  if ((LayerBit(otherEntry.sceneObject->layer()) & trigger.collider->triggerLayers()) == 0) return false;
  if (other.getUserIndex() != kColliderObject) return true;
  const Collider& otherCollider = *static_cast<const ColliderRecord*>(other.getUserPointer())->collider;
  return !otherCollider.IsTrigger() ||
         (LayerBit(trigger.entry->sceneObject->layer()) & otherCollider.triggerLayers()) != 0;
}

// Collects the colliders that one trigger overlaps (touching at a distance does not count).
class TriggerContactCallback : public btCollisionWorld::ContactResultCallback {
 public:
  TriggerContactCallback(const ColliderRecord& trigger, std::vector<TriggerOverlap>& found)
      : trigger_(trigger),
        found_(found),
        firstFound_(found.size()),
        triggerListens_(trigger.entry->sceneObject->HasTriggerListeners()) {}

  // Spares Bullet the narrow phase of the pairs that addSingleResult would drop: a trigger's own
  // object, and two objects neither of which has a body; and of those that nobody would hear of or
  // whose layers the trigger does not meet.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysicsEntry* other = EntryOf(object);
    return other != nullptr && other != trigger_.entry &&
           (trigger_.entry->HasBodyInWorld() || other->HasBodyInWorld()) &&
           (triggerListens_ || other->sceneObject->HasTriggerListeners()) && LayersMeet(trigger_, object, *other);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                           const btCollisionObjectWrapper* second, int, int secondIndex) override {
    if (point.getDistance() > 0.0f) return 0;
    const bool triggerFirst = first->getCollisionObject() == trigger_.standalone.get();
    const btCollisionObject& other = *(triggerFirst ? second : first)->getCollisionObject();
    const ColliderRecord* record = RecordOf(other, triggerFirst ? secondIndex : firstIndex);
    if (!record || record->entry == trigger_.entry) return 0;
    if (!trigger_.entry->HasBodyInWorld() && !record->entry->HasBodyInWorld()) return 0;
    const auto begin = found_.begin() + static_cast<std::ptrdiff_t>(firstFound_);
    if (std::any_of(begin, found_.end(), [&](const TriggerOverlap& seen) { return seen.otherId == record->id; })) {
      return 0;
    }
    found_.push_back({trigger_.collider, record->collider, trigger_.id, record->id});
    return 0;
  }

 private:
  const ColliderRecord& trigger_;
  std::vector<TriggerOverlap>& found_;
  std::size_t firstFound_;
  bool triggerListens_;
};

}  // namespace

std::vector<TriggerOverlap> BulletScene::FindTriggerOverlaps() {
  std::vector<TriggerOverlap> found;
  for (const auto& entry : entries_) {
    for (const auto& record : entry->colliders) {
      btCollisionObject* object = record->standalone.get();
      if (!object || !object->getBroadphaseHandle() || !record->collider->IsTrigger()) continue;
      TriggerContactCallback callback(*record, found);
      world_->contactTest(object, callback);
    }
  }
  return found;
}

float BulletScene::ReachFrom(const Vec3& origin) const {
  btVector3 low;
  btVector3 high;
  broadphase_->getBroadphaseAabb(low, high);
  const Vec3 far = glm::max(glm::abs(ToVec3(low) - origin), glm::abs(ToVec3(high) - origin));
  return glm::length(far) + 1.0f;
}

std::optional<RaycastHit> BulletScene::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                               LayerMask layerMask, QueryTriggers triggers) {
  const float directionLength = glm::length(direction);
  if (!(maxDistance > 0.0f) || !(directionLength > 1e-12f) || entries_.empty()) return std::nullopt;
  PushTransforms();
  const Vec3 unit = direction / directionLength;
  // An endless ray ends just past everything in the world, which keeps Bullet's hit fraction precise.
  const float length = std::isinf(maxDistance) ? ReachFrom(origin) : maxDistance;
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + unit * length);
  LayerRayCallback callback(from, to, layerMask, triggers);
  world_->rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  ColliderRecord* record = RecordOf(*callback.m_collisionObject, callback.childIndex);
  if (!record) return std::nullopt;
  RaycastHit hit;
  hit.collider = record->collider;
  hit.sceneObject = record->entry->sceneObject;
  hit.point = ToVec3(callback.m_hitPointWorld);
  hit.normal = glm::normalize(ToVec3(callback.m_hitNormalWorld));
  hit.distance = callback.m_closestHitFraction * length;
  return hit;
}

}  // namespace engine
