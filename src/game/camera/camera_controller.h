// CameraController: moves the game's camera to the viewpoint of each stage in a one-second glide.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/camera/camera_position_state.h"

namespace engine {
class Camera;
}

namespace game {

class AllTimeObjectReference;
class CurrentSingleScriptsContainer;

class CameraController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  CurrentSingleScriptsContainer* currentSingleScriptsContainer = nullptr;
  AllTimeObjectReference* allTimeObjectReference = nullptr;
  engine::Ref<engine::Camera> camera;  // the camera that renders the game and casts the screen rays

  CameraPositionState cameraPositionState() const { return cameraPositionState_; }
  void SetCameraPositionState(CameraPositionState state) { cameraPositionState_ = state; }

  void Awake() override;

  // Glides to the viewpoint of `state` over one second of physics steps. A level without that
  // viewpoint leaves the camera where it is (with a warning). A move still running goes on.
  void ChangeCameraState(CameraPositionState state);

 private:
  engine::Transform* FindCameraPosition() const;
  void MoveCameraPosition(const engine::Vec3& position, const engine::Quat& rotation);
  engine::Sequence MoveCameraInterpolateCoroutine(engine::Vec3 finishPosition, engine::Quat finishRotation);

  CameraPositionState cameraPositionState_ = CameraPositionState::Collect;
};

}  // namespace game
