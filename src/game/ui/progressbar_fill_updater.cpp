// The fill move: t grows by 2 x the physics step per step, fill = lerp(start, target, t).
#include "game/ui/progressbar_fill_updater.h"

#include "engine/core/game_clock.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace game {

void ProgressbarFillUpdater::FillProgressBar(float value) {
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
  float t = 0.0f;
  const float start = image ? image->fillAmount() : 0.0f;
  while (t < 1.0f) {
    t += 2.0f * engine::Time::fixedDeltaTime;
    if (image) image->SetFillAmount(engine::math::Lerp(start, toValue, engine::math::Clamp01(t)));
    co_await engine::NextPhysicsStep();
  }
}

}  // namespace game
