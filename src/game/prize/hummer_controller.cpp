// The hammer's rest pose, its wind-up and strike, and the drop.
#include "game/prize/hummer_controller.h"

#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "engine/core/tween.h"
#include "engine/physics/rigid_body.h"
#include "game/shared/current_single_scripts_container.h"

namespace game {
namespace {

// Moves the hammer through nested sequences: BeginKick starts the wind-up, which then awaits the
// strike, and the end of the strike fires OnKickWasDone. Both phases run through Interpolate,
// which takes the hammer's current pose as its start. kickCoroutine holds the running kick and is
// stopped before another kick or a drop, so two kicks never move the transform together. dropped_
// blocks kicks from the drop until Init clears it.
struct Pose {
  engine::Vec3 position;
  engine::Quat rotation;
};

// A missing pose is the hammer's own, so a kick still runs its course and reports.
Pose PoseOf(const engine::Ref<engine::SceneObject>& target, const engine::Transform& fallback) {
  const engine::Transform& source = target ? target->transform() : fallback;
  return {source.position(), source.rotation()};
}

}  // namespace

void HummerController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("currentSingleContainer", currentSingleContainer);
  check.Require("rigidBody", rigidBody);
  check.Require("kickVerticalPosition", kickVerticalPosition);
  check.Require("kickPosition", kickPosition);
  check.Require("hummerBasePosition", hummerBasePosition);
}

void HummerController::OnEnable() { Init(); }

// The list is not restored by OnEnable, so subscribers have to add themselves again after the
// hammer was disabled.
void HummerController::OnDisable() { OnKickWasDone.Clear(); }

void HummerController::Init() {
  dropped_ = false;
  if (hummerBasePosition) {
    transform().SetPosition(hummerBasePosition->transform().position());
    transform().SetRotation(hummerBasePosition->transform().rotation());
  }
  if (currentSingleContainer) currentSingleContainer->HummerController = this;
  EnableKinematic(true);
}

void HummerController::EnableKinematic(bool enable) {
  // Writes only on a real change, so repeated calls leave the body alone.
  if (rigidBody && rigidBody->IsKinematic() != enable) rigidBody->SetIsKinematic(enable);
}

void HummerController::KickHard() { BeginKick(hardKickValue); }

void HummerController::KickEasy() { BeginKick(easyKickValue); }

void HummerController::BeginKick(float power) {
  if (!sceneObject().activeInHierarchy() || dropped_) return;
  // A kick stopped here never reaches its Fire, so only the kick that replaces it reports.
  StopSequence(kickCoroutine);
  const Pose raised = PoseOf(kickVerticalPosition, transform());
  kickCoroutine = StartSequence(MoveCoroutineInterpolate(raised.position, raised.rotation, power));
}

void HummerController::DropHummer() {
  // The kick must end before physics takes over, or its tween would go on writing the transform.
  StopSequence(kickCoroutine);
  dropped_ = true;
  // The body has to be dynamic before the force is added, or the push would have no effect.
  EnableKinematic(false);
  if (rigidBody) rigidBody->AddForce(engine::Vec3(0.0f, 0.0f, 1.0f), engine::ForceMode::Force);
}

engine::Sequence HummerController::MoveCoroutineInterpolate(engine::Vec3 toPosition, engine::Quat toRotation,
                                                            float power) {
  co_await Interpolate(toPosition, toRotation, power);
  // Read only after the wind-up, so the strike aims at where the marker is by then.
  const Pose striking = PoseOf(kickPosition, transform());
  co_await RotateCoroutineInterpolate(striking.position, striking.rotation, power * kStrikePowerFactor);
}

engine::Sequence HummerController::RotateCoroutineInterpolate(engine::Vec3 toPosition, engine::Quat toRotation,
                                                              float power) {
  // A hard kick of 8 arrives here as 10.4 and strikes at 13.4 per second, about 0.07 s; an easy
  // one of 5 arrives as 6.5 and strikes at 9.5, about 0.11 s.
  co_await Interpolate(toPosition, toRotation, power + kStrikePowerBonus);
  OnKickWasDone.Fire();
}

engine::Sequence HummerController::Interpolate(engine::Vec3 toPosition, engine::Quat toRotation, float perSecond) {
  // The start pose is fixed for the whole tween; blending from the moving transform instead would
  // compound each step and bend the motion.
  const engine::Vec3 startPosition = transform().position();
  const engine::Quat startRotation = transform().rotation();
  co_await engine::Tween(perSecond, [this, startPosition, startRotation, toPosition, toRotation](float t) {
    transform().SetPosition(engine::math::Lerp(startPosition, toPosition, t));
    // The blend may land on the sign-flipped twin of the pose; the last write is the pose itself.
    transform().SetRotation(t >= 1.0f ? toRotation : engine::math::Nlerp(startRotation, toRotation, t));
  });
}

}  // namespace game
