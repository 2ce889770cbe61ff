// The bucket's lava glide and its swing between the resting place and the hanging point.
#include "game/forge/bucket_controller.h"

#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/forge/mug.h"
#include "game/shared/current_single_scripts_container.h"

namespace game {

// Moves the bucket and its lava with two independent sequences, each advancing once per physics
// step. ChangeLava replaces the lava glide, which writes the level into the Mug; the rotate calls
// replace the swing, which writes this object's position and rotation. Awake must run before the
// first release, because it stores the resting place that the return swing aims for.
void BucketController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("currentSingleScriptsContainer", currentSingleScriptsContainer);
  check.Require("mugController", mugController);
  check.Require("hangingTransform", hangingTransform);
  check.Require("liquidObject", liquidObject);
}

void BucketController::Awake() {
  if (currentSingleScriptsContainer) currentSingleScriptsContainer->BucketController = this;
  startPosition = transform().position();
  if (mugController && mugController->MagmaLevel() == 0.0f && liquidObject) liquidObject->SetActive(false);
}

void BucketController::ChangeLava(float percentage) {
  if (percentage > 0.0f && liquidObject) liquidObject->SetActive(true);
  // The old glide has to end first, or two sequences would write different levels in the same
  // step.
  StopSequence(increaseLavaCoroutine);
  if (!mugController) return;
  // The comparison uses the level of this moment, not the last target. During a glide from 20 to
  // 60 that has reached 40, a request for 50 leaves the mark alone, while one for 30 sets it.
  if (percentage < mugController->MagmaLevel()) wasRotatedByPlayer_ = true;
  increaseLavaCoroutine = StartSequence(ChangeLavaInterpolate(percentage));
}

void BucketController::MakeRotateByPlayer() {
  if (isRotatingByPlayer) return;
  isRotatingByPlayer = true;
  StopRotateByPlayerCoroutine();
  const engine::Vec3 to = hangingTransform ? hangingTransform->transform().position() : transform().position();
  rotateByPlayerCoroutine = StartSequence(RotateByPlayerInterpolate(maxRotationByX, transform().position(), to));
}

// A release halfway through the swing starts from the position reached, and the return still takes
// the full kRotateSteps.
void BucketController::StopRotateByPlayer() {
  if (!isRotatingByPlayer) return;
  isRotatingByPlayer = false;
  StopRotateByPlayerCoroutine();
  rotateByPlayerCoroutine =
      StartSequence(RotateByPlayerInterpolate(minRotationByX, transform().position(), startPosition));
}

void BucketController::StopRotateByPlayerCoroutine() { StopSequence(rotateByPlayerCoroutine); }

// Because t grows while the start moves too, the glide is not linear. With 75 steps from 0 to 100,
// step 1 gives about 1.33, and step 2 closes 2/75 of the remaining 98.67, giving about 3.96. The
// last step writes the target itself, so no rounding remainder stays.
engine::Sequence BucketController::ChangeLavaInterpolate(float percentage) {
  // Each step closes the given share of what is left, from the level of that step.
  for (int step = 1; step <= kLavaSteps; ++step) {
    // Checked at each step, since the Mug can disappear while the sequence waits.
    if (!mugController) co_return;
    const float t = static_cast<float>(step) / kLavaSteps;
    mugController->SetMagmaLevel(step == kLavaSteps ? percentage
                                                    : engine::math::Lerp(mugController->MagmaLevel(), percentage, t));
    co_await engine::NextPhysicsStep();
  }
}

engine::Sequence BucketController::RotateByPlayerInterpolate(float toXRotation, engine::Vec3 fromPosition,
                                                             engine::Vec3 toPosition) {
  // Kept for the whole swing, so that t measures progress from one fixed start; with 25 steps,
  // step 5 stands at 0.2 of the way.
  const engine::Quat startRotation = transform().rotation();
  const engine::Vec3 startEuler = engine::math::EulerAngles(startRotation);
  // Only the pitch changes; yaw and roll stay as they were when the swing began.
  const engine::Quat targetRotation = engine::math::Euler({toXRotation, startEuler.y, startEuler.z});
  for (int step = 1; step <= kRotateSteps; ++step) {
    if (step == kRotateSteps) {
      transform().SetPosition(toPosition);
      transform().SetRotation(targetRotation);
    } else {
      const float t = static_cast<float>(step) / kRotateSteps;
      transform().SetPosition(engine::math::Lerp(fromPosition, toPosition, t));
      transform().SetRotation(engine::math::Nlerp(startRotation, targetRotation, t));
    }
    co_await engine::NextPhysicsStep();
  }
}

}  // namespace game
