// The hammer's rest pose, its wind-up and strike, and the drop.
#include "game/prize/hummer_controller.h"

#include <cstdint>

#include "engine/core/game_clock.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/shared/current_single_scripts_container.h"

namespace game {
namespace {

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

void HummerController::OnEnable() { Init(); }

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
  if (rigidBody && rigidBody->isKinematic() != enable) rigidBody->SetIsKinematic(enable);
}

void HummerController::KickHard() { BeginKick(hardKickValue); }

void HummerController::KickEasy() { BeginKick(easyKickValue); }

void HummerController::BeginKick(float power) {
  if (!sceneObject().activeInHierarchy() || dropped_) return;
  StopSequence(kickCoroutine);
  const Pose raised = PoseOf(kickVerticalPosition, transform());
  kickCoroutine = StartSequence(MoveCoroutineInterpolate(raised.position, raised.rotation, power));
}

void HummerController::DropHummer() {
  StopSequence(kickCoroutine);
  dropped_ = true;
  EnableKinematic(false);
  if (rigidBody) rigidBody->AddForce(engine::Vec3(0.0f, 0.0f, 1.0f), engine::ForceMode::Force);
}

engine::Sequence HummerController::MoveCoroutineInterpolate(engine::Vec3 toPosition, engine::Quat toRotation,
                                                            float power) {
  co_await Interpolate(toPosition, toRotation, power);
  const Pose striking = PoseOf(kickPosition, transform());
  co_await RotateCoroutineInterpolate(striking.position, striking.rotation, power * kStrikePowerFactor);
}

engine::Sequence HummerController::RotateCoroutineInterpolate(engine::Vec3 toPosition, engine::Quat toRotation,
                                                              float power) {
  co_await Interpolate(toPosition, toRotation, power + kStrikePowerBonus);
  OnKickWasDone.Fire();
}

engine::Sequence HummerController::Interpolate(engine::Vec3 toPosition, engine::Quat toRotation, float perSecond) {
  const engine::Vec3 startPosition = transform().position();
  const engine::Quat startRotation = transform().rotation();
  // t is counted from whole steps in microseconds: 0.02 s summed in floats falls short of 1 and
  // would cost an extra step at powers such as 5.
  if (perSecond <= 0.0f) {  // a power that would never arrive: straight to the pose
    transform().SetPosition(toPosition);
    transform().SetRotation(toRotation);
    co_return;
  }
  std::int64_t steps = 0;
  float t = 0.0f;
  while (t < 1.0f) {
    ++steps;
    t = static_cast<float>(static_cast<double>(steps * engine::kFixedStepMicros) * perSecond /
                           static_cast<double>(engine::kMicrosPerSecond));
    const bool landed = t >= 1.0f;  // exactly on the pose, whatever the rounding of the blend
    transform().SetPosition(landed ? toPosition : engine::math::Lerp(startPosition, toPosition, t));
    transform().SetRotation(landed ? toRotation : engine::math::Nlerp(startRotation, toRotation, t));
    co_await engine::NextPhysicsStep();
  }
}

}  // namespace game
