// Collider: the base of the shapes that give a scene object extent for contacts, triggers and rays.
//
// A collider takes part while it is enabled and its scene object is active in the scene. On an
// object with an active RigidBody, its solid colliders form the body's compound shape; without
// one, they are static: code may still move them, which the next step picks up, and bodies they
// touch wake up, but a static collider pushes nothing out of its way. A trigger never
// pushes anything: it reports each new overlap once with OnTriggerEnter (see PhysicsSystem). The
// layer and tag are those of the scene object.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class PhysicsSystem;
class RigidBody;
struct ColliderRecord;

class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);
  // The layers a trigger meets (all by default): an overlap counts only when each side's object is
  // on a layer the other side meets, and the others cost no contact test.
  LayerMask triggerLayers() const { return triggerLayers_; }
  void SetTriggerLayers(LayerMask layers) { triggerLayers_ = layers; }
  // Offset of the shape from the object's pivot, in the object's local units.
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);

  int layer() const;
  const std::string& tag() const;
  // The active, enabled body of the same scene object whose compound holds this collider, or none.
  RigidBody* attachedRigidBody() const;

  // The geometry, in the object's local units around center().
  virtual ColliderShape Shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Subclasses call this when a dimension changes, so that the world rebuilds the shape.
  void ShapeChanged();

 private:
  friend class BulletScene;

  bool isTrigger_ = false;
  LayerMask triggerLayers_ = kAllLayers;
  Vec3 center_{0.0f};
  PhysicsSystem* system_ = nullptr;   // while registered
  ColliderRecord* record_ = nullptr;  // while registered
};

}  // namespace engine
