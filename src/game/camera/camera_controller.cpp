// CameraController: viewpoint look-up and the glide between viewpoints.
#include "game/camera/camera_controller.h"

#include <tuple>

#include <fmt/format.h>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "engine/core/trace.h"
#include "engine/core/tween.h"
#include "game/camera/camera_positions.h"
#include "game/shared/all_time_object_reference.h"
#include "game/shared/current_single_scripts_container.h"

namespace game {

namespace {
// Turns a stage into a camera pose. ChangeCameraState records the stage, traces it, finds the
// level's marker through the shared scripts container and starts a sequence that moves this
// component's own transform. Awake publishes the controller in the shared object reference, where
// other scripts can reach it.
constexpr engine::EnumNames<CameraPositionState, 5> kStateNames{{"Collect", "Melt", "Casting", "Opening", "OscarView"}};
}  // namespace

void CameraController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("currentSingleScriptsContainer", currentSingleScriptsContainer);
  check.Require("allTimeObjectReference", allTimeObjectReference);
  check.Require("camera", camera);
}

std::string_view CameraPositionStateName(CameraPositionState state) { return kStateNames.Name(state); }

void CameraController::Awake() {
  if (allTimeObjectReference) allTimeObjectReference->CameraController = engine::Ref<CameraController>(this);
}

void CameraController::ChangeCameraState(CameraPositionState state) {
  // Stored before the look-up because FindCameraPosition reads this member instead of taking a
  // parameter. The new state stays recorded even when the level has no viewpoint for it.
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
  // Null covers a missing container, no registered CameraPositions and a stage without a usable
  // marker alike; the caller treats them all as "stay here".
  return positions ? positions->GetTransformByType(cameraPositionState_) : nullptr;
}

void CameraController::MoveCameraPosition(const engine::Vec3& position, const engine::Quat& rotation) {
  transform().SetPosition(position);
  transform().SetRotation(rotation);
}

engine::Sequence CameraController::MoveCameraInterpolateCoroutine(engine::Vec3 finishPosition,
                                                                  engine::Quat finishRotation) {
  // The start pose is read once and captured by value, because the lambda runs after this call has
  // returned. Fixed end points keep the glide linear: from x = 0 to x = 10, t = 0.25 gives 2.5.
  // Reading the moving transform at each step would compound the motion.
  const engine::Vec3 startPosition = transform().position();
  const engine::Quat startRotation = transform().rotation();
  return engine::Tween(1.0, [this, startPosition, startRotation, finishPosition, finishRotation](float t) {
    MoveCameraPosition(engine::math::Lerp(startPosition, finishPosition, t),
                       engine::math::Nlerp(startRotation, finishRotation, t));
  });
}

}  // namespace game
