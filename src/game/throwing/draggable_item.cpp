// The throw: state changes, the switch to a dynamic body, the arc's velocity and the release.
#include "game/throwing/draggable_item.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "engine/core/game_clock.h"
#include "engine/core/log.h"
#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/items/collider_controller.h"
#include "game/items/item_controller.h"
#include "game/shared/current_single_scripts_container.h"
#include "game/throwing/ballistic_trajectory.h"
#include "game/throwing/goal_positions_controller.h"

namespace game {

// Drives a scrap item from the belt to its flight. OnEnable puts it on the belt as a kinematic
// body, MoveTo shifts and spins it, and ThrowTo makes it dynamic, gives it the arc's velocity and
// releases it through LetGo. The item's state then tells ReturnIfNotCaught, some seconds later,
// whether the throw was caught. References are tested before use, so an unset one skips its step.
void DraggableItem::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("childModelTransform", childModelTransform);
  check.Require("rigidbody", rigidbody);
  check.Require("itemController", itemController);
  check.Require("colliderController", colliderController);
  check.Require("currentSingleScriptsReferences", currentSingleScriptsReferences);
}

void DraggableItem::OnEnable() {
  EnableKinematic(true);
  canBeDragged_ = true;
  isInRotating = false;
}

void DraggableItem::MoveTo(const engine::Vec2& delta) {
  if (itemController) itemController->ChangeState(ItemState::InDrag);
  EnableKinematic(true);
  const float frameTime = engine::Time::deltaTime();
  // The delta's y becomes movement along world z, and the height stays unchanged. A delta of (100,
  // 50) in a frame of 0.02 s moves the item by 2 in x and 1 in z if the transform is unrotated.
  transform().Translate({delta.x * frameTime, 0.0f, delta.y * frameTime});
  if (!isInRotating) StartRotation();
}

void DraggableItem::ThrowTo() {
  const GoalPositionsController* goal =
      currentSingleScriptsReferences ? currentSingleScriptsReferences->GoalPositionsController.Get() : nullptr;
  if (goal == nullptr) {
    engine::Log::Warning(fmt::format("'{}' cannot be thrown: the level has no goal point registered", name()));
    return;
  }
  const engine::Vec3 start = transform().position();
  const engine::Vec3 target = goal->GetMainGoalPosition();
  // A goal 1 above the start keeps the apex at 2; a goal 1.8 above raises it to 2.3, so the item
  // still comes down onto the goal.
  const float apex = std::max(kThrowApexHeight, target.y - start.y + kApexClearance);
  const float gravityY = engine::Physics::gravity().y;
  // Tested before anything is changed, so a refused throw leaves the state, the body and the
  // collider as they were. The same inputs give BuildTrajectoryDt its velocity below, which is why
  // its result is not checked there.
  if (!ThrowVelocity(start, target, apex, gravityY)) {
    engine::Log::Warning(
        fmt::format("'{}' cannot be thrown: no arc reaches the goal under gravity {}", name(), gravityY));
    return;
  }
  if (itemController) itemController->ChangeState(ItemState::InDrag);
  EnableKinematic(false);
  BuildTrajectoryDt(start, target, apex);
  LetGo();
  std::ignore = StartSequence(ReturnIfNotCaught());
}

engine::Sequence DraggableItem::ReturnIfNotCaught() {
  co_await engine::Wait(kCatchTime);
  // Still thrown: it came to rest on the rim, the belt or anything else but the basket.
  if (!itemController || !itemController->IsOnState(ItemState::Default)) co_return;
  itemController->ReturnToPool();
}

void DraggableItem::LetGo() {
  if (colliderController) colliderController->EnableCollider(false);
  if (itemController) itemController->ChangeState(ItemState::Default);
  canBeDragged_ = false;
}

void DraggableItem::EnableKinematic(bool enable) {
  if (rigidbody && rigidbody->IsKinematic() != enable) rigidbody->SetIsKinematic(enable);
}

bool DraggableItem::BuildTrajectoryDt(const engine::Vec3& a, const engine::Vec3& b, float maxHeight) {
  const std::optional<engine::Vec3> velocity = ThrowVelocity(a, b, maxHeight, engine::Physics::gravity().y);
  if (!velocity) return false;
  if (rigidbody) rigidbody->SetVelocity(*velocity);
  return true;
}

void DraggableItem::StartRotation() {
  if (rotateCoroutine.IsRunning()) return;
  // Set before the sequence starts, because the loop tests the flag ahead of its first turn. LetGo
  // does not clear it, so a spin begun by a drag goes on in flight.
  isInRotating = true;
  rotateCoroutine = StartSequence(RotateCoroutine());
}

void DraggableItem::Rotate() {
  if (childModelTransform) childModelTransform->transform().Rotate(dragRotation);
}

engine::Sequence DraggableItem::RotateCoroutine() {
  while (isInRotating) {
    Rotate();
    co_await engine::NextPhysicsStep();
  }
  rotateCoroutine = {};
}

}  // namespace game
