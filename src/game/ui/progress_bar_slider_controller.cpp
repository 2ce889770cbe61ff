// The scroll-bar move: t grows by 3.5 x the physics step per step, value = lerp(start, target, t).
#include "game/ui/progress_bar_slider_controller.h"

#include "engine/core/game_clock.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace game {

void ProgressBarSliderController::ChangeValue(float value) {
  ClearFillCoroutine();
  if (!sceneObject().activeInHierarchy()) return;
  fillCoroutine = StartSequence(ChangeValueInterpolateCoroutine(value));
}

void ProgressBarSliderController::ResetProgressBar() {
  if (scrollbar) scrollbar->SetValue(0.0f);
}

void ProgressBarSliderController::ClearFillCoroutine() { StopSequence(fillCoroutine); }

engine::Sequence ProgressBarSliderController::ChangeValueInterpolateCoroutine(float toValue) {
  float t = 0.0f;
  const float start = scrollbar ? scrollbar->value() : 0.0f;
  while (t < 1.0f) {
    t += 3.5f * engine::Time::fixedDeltaTime;
    if (scrollbar) scrollbar->SetValue(engine::math::Lerp(start, toValue, engine::math::Clamp01(t)));
    co_await engine::NextPhysicsStep();
  }
}

}  // namespace game
