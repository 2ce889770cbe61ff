// The fill move: a 0.5 s tween (t grows by 2 x the step length per step), fill = lerp(start, target, t).
#include "game/ui/progressbar_fill_updater.h"

#include "engine/core/math.h"
#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "engine/core/tween.h"

namespace game {

// Animates the image's fill with at most one move at a time, kept in fillProgressBarCoroutine,
// while colour changes and resets are written to the image at once.
void ProgressbarFillUpdater::RequireReferences(engine::ReferenceCheck& check) const { check.Require("image", image); }

void ProgressbarFillUpdater::FillProgressBar(float value) {
  // Stopping the old move first keeps two tweens from writing different fills to the same image.
  ClearFillCoroutine();
  if (!sceneObject().activeInHierarchy()) return;
  fillProgressBarCoroutine = StartSequence(FillProgressBarInterpolate(value));
}

void ProgressbarFillUpdater::SetColor(const engine::Color& color) {
  if (image) image->color = color;
}

void ProgressbarFillUpdater::ResetProgressBar() {
  if (image) image->SetFillAmount(0.0f);
}

void ProgressbarFillUpdater::ClearFillCoroutine() { StopSequence(fillProgressBarCoroutine); }

engine::Sequence ProgressbarFillUpdater::FillProgressBarInterpolate(float toValue) {
  // The start is fixed for the whole move; reading the live fill in each step would bend the
  // straight interpolation. From 0.4 to 1.0, t = 0.5 gives 0.7.
  const float start = image ? image->fillAmount() : 0.0f;
  return engine::Tween(2.0, [this, start, toValue](float t) {
    if (image) image->SetFillAmount(engine::math::Lerp(start, toValue, t));
  });
}

}  // namespace game
