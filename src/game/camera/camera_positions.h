// CameraPositions: the viewpoint markers of one level scene, found by stage.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/camera/camera_position_state.h"

namespace game {

class CurrentSingleScriptsContainer;

struct CameraPosition {
  CameraPositionState cameraPositionType = CameraPositionState::Collect;
  engine::Ref<engine::SceneObject> transform;  // the marker whose world pose is the viewpoint
};

class CameraPositions : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  std::vector<CameraPosition> cameraPositions;  // the first entry of a kind counts
  CurrentSingleScriptsContainer* currentSingleScriptsContainer = nullptr;

  void Awake() override;

  // The marker of the first entry of that kind, or none.
  engine::Transform* GetTransformByType(CameraPositionState cameraPositionType) const;
};

}  // namespace game
