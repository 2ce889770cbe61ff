// CameraPositions: registration and look-up of the level's viewpoints.
#include "game/camera/camera_positions.h"

#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "game/shared/current_single_scripts_container.h"

namespace game {

// Holds a level's authored list of stage markers and registers itself in the shared scripts
// container, through which the camera code asks for a marker's transform by stage.
void CameraPositions::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("currentSingleScriptsContainer", currentSingleScriptsContainer);
}

void CameraPositions::Awake() {
  if (currentSingleScriptsContainer)
    currentSingleScriptsContainer->CameraPositions = engine::Ref<CameraPositions>(this);
}

engine::Transform* CameraPositions::GetTransformByType(CameraPositionState cameraPositionType) const {
  for (const CameraPosition& position : cameraPositions) {
    if (position.cameraPositionType != cameraPositionType) continue;
    engine::SceneObject* marker = position.transform.Get();
    // The first matching entry decides: if its marker is gone the result is null, and a later
    // duplicate is not tried.
    return marker ? &marker->transform() : nullptr;
  }
  return nullptr;
}

}  // namespace game
