// CameraController: viewpoint look-up and the glide between viewpoints.
#include "game/camera/camera_controller.h"

#include <tuple>

#include <fmt/format.h>

#include "engine/core/game_clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/trace.h"
#include "game/camera/camera_positions.h"
#include "game/shared/all_time_object_reference.h"
#include "game/shared/current_single_scripts_container.h"

namespace game {

std::string_view CameraPositionStateName(CameraPositionState state) {
  switch (state) {
    case CameraPositionState::Collect:
      return "Collect";
    case CameraPositionState::Melt:
      return "Melt";
    case CameraPositionState::Casting:
      return "Casting";
    case CameraPositionState::Opening:
      return "Opening";
    case CameraPositionState::OscarView:
      return "OscarView";
  }
  return "Unknown";
}

void CameraController::Awake() {
  if (allTimeObjectReference) allTimeObjectReference->CameraController = engine::Ref<CameraController>(this);
}

void CameraController::ChangeCameraState(CameraPositionState state) {
  cameraPositionState_ = state;
  engine::Trace::Emit("camera", {{"state", CameraPositionStateName(state)}});
  const engine::Transform* target = FindCameraPosition();
  if (!target) {
    engine::Log::Warning(fmt::format("the level has no camera viewpoint for {}; the camera stays where it is",
                                     CameraPositionStateName(state)));
    return;
  }
  std::ignore = StartSequence(MoveCameraInterpolateCoroutine(target->position(), target->rotation()));
}

engine::Transform* CameraController::FindCameraPosition() const {
  if (!currentSingleScriptsContainer) return nullptr;
  const CameraPositions* positions = currentSingleScriptsContainer->CameraPositions.Get();
  return positions ? positions->GetTransformByType(cameraPositionState_) : nullptr;
}

void CameraController::MoveCameraPosition(const engine::Vec3& position, const engine::Quat& rotation) {
  transform().SetPosition(position);
  transform().SetRotation(rotation);
}

engine::Sequence CameraController::MoveCameraInterpolateCoroutine(engine::Vec3 finishPosition,
                                                                  engine::Quat finishRotation) {
  // t is counted in whole steps: summing 0.02 fifty times in floats falls short of 1 and would take
  // a 51st step.
  int steps = 0;
  float t = 0.0f;
  const engine::Vec3 startPosition = transform().position();
  const engine::Quat startRotation = transform().rotation();
  while (t < 1.0f) {
    t = static_cast<float>(++steps) * engine::Time::fixedDeltaTime;
    MoveCameraPosition(engine::math::Lerp(startPosition, finishPosition, t),
                       engine::math::Nlerp(startRotation, finishRotation, engine::math::Clamp01(t)));
    co_await engine::NextPhysicsStep();
  }
}

}  // namespace game
