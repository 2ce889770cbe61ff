// The scroll-bar move: a tween of 1/3.5 s (t grows by 3.5 x the physics step per step).
#include "game/ui/progress_bar_slider_controller.h"

#include "engine/core/math.h"
#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "engine/core/tween.h"

namespace game {

// Moves the scroll bar through one replaceable sequence: ChangeValue stops the move held in
// fillCoroutine, then starts a tween from wherever the bar stands.
void ProgressBarSliderController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("scrollbar", scrollbar);
}

void ProgressBarSliderController::ChangeValue(float value) {
  ClearFillCoroutine();
  // The earlier move is already stopped at this point, so a hidden bar loses it and gets no new
  // one.
  if (!sceneObject().activeInHierarchy()) return;
  fillCoroutine = StartSequence(ChangeValueInterpolateCoroutine(value));
}

void ProgressBarSliderController::ResetProgressBar() {
  if (scrollbar) scrollbar->SetValue(0.0f);
}

void ProgressBarSliderController::ClearFillCoroutine() { StopSequence(fillCoroutine); }

engine::Sequence ProgressBarSliderController::ChangeValueInterpolateCoroutine(float toValue) {
  // Read once, before the tween: from 0.2 to 0.8, t = 0.5 gives 0.5.
  const float start = scrollbar ? scrollbar->value() : 0.0f;
  return engine::Tween(3.5, [this, start, toValue](float t) {
    if (scrollbar) scrollbar->SetValue(engine::math::Lerp(start, toValue, t));
  });
}

}  // namespace game
