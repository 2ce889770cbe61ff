// DraggableShooter: turns a press on the play area into a ray and throws the item it hits first.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/raycast_hit.h"

namespace game {

class AllTimeObjectReference;
class DraggableEventsContainer;
class IDraggable;

class DraggableShooter : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // shootPosition: a screen point in pixels (z = 0). Throws the draggable item that the ray from
  // the registered camera meets first, unless it is the one thrown last. Nothing happens without a
  // registered camera, when the ray hits nothing, or when the first hit is not a draggable item.
  void ShotToPosition(const engine::Vec3& shootPosition);
  // The item of the hit, when the hit collider is on the pickable layer: the IDraggable of the
  // collider's object or of its nearest parent that has one (an item's tap box sits on a child).
  IDraggable* IsDraggable(const engine::RaycastHit& hit) const;

  DraggableEventsContainer* draggableEventsContainer = nullptr;
  AllTimeObjectReference* allTimeObjectReference = nullptr;
  engine::Ref<IDraggable> DraggableItem;  // the item thrown last
};

}  // namespace game
