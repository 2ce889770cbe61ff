// From a screen point to a thrown item.
#include "game/throwing/draggable_shooter.h"

#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/camera/camera_controller.h"
#include "game/shared/all_time_object_reference.h"
#include "game/throwing/draggable_events_container.h"
#include "game/throwing/i_draggable.h"

namespace game {

// Turns a screen point into a throw: the registered camera gives a ray, the first hit is resolved
// to an IDraggable, and that item is told to throw itself. The item is remembered in
// DraggableItem, so a further press on it does not throw it again.
void DraggableShooter::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("draggableEventsContainer", draggableEventsContainer);
  check.Require("allTimeObjectReference", allTimeObjectReference);
}

void DraggableShooter::ShotToPosition(const engine::Vec3& shootPosition) {
  const CameraController* cameraController =
      allTimeObjectReference ? allTimeObjectReference->CameraController.Get() : nullptr;
  const engine::Camera* camera = cameraController ? cameraController->camera.Get() : nullptr;
  if (camera == nullptr) return;
  const engine::Ray ray = camera->ScreenPointToRay(shootPosition);
  // The ray is not filtered by layer, so an object of another layer in front of an item blocks the
  // press.
  const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(ray.origin, ray.direction);
  if (!hit) return;
  IDraggable* draggable = IsDraggable(*hit);
  if (draggable == nullptr || DraggableItem.Get() == draggable) return;
  DraggableItem = draggable;
  draggable->ThrowTo();
}

IDraggable* DraggableShooter::IsDraggable(const engine::RaycastHit& hit) const {
  if (draggableEventsContainer == nullptr || hit.sceneObject == nullptr) return nullptr;
  // The layer is checked on the hit object itself, not on the parent that carries the IDraggable,
  // so the tap collider's own object must be on the pickable layer.
  if (hit.sceneObject->layer() != draggableEventsContainer->LayerToDrag()) return nullptr;
  for (engine::SceneObject* object = hit.sceneObject; object != nullptr; object = object->parent()) {
    if (auto* draggable = object->GetComponent<IDraggable>()) return draggable;
  }
  return nullptr;
}

}  // namespace game
