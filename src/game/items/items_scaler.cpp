// The shrink of a melting item's model.
#include "game/items/items_scaler.h"

#include <algorithm>
#include <tuple>

#include "engine/core/game_clock.h"
#include "engine/core/scene_object.h"

namespace game {

void ItemsScaler::OnEnable() {
  if (childTransform) originalScale = childTransform->transform().localScale();
}

void ItemsScaler::DecreaseScale(float fraction) {
  std::ignore = StartSequence(ChangeScaleInterpolateCoroutine(originalScale * (1.0f - fraction / 3.0f)));
}

engine::Sequence ItemsScaler::ChangeScaleInterpolateCoroutine(engine::Vec3 newScale) {
  if (!childTransform) co_return;
  const engine::Vec3 start = childTransform->transform().localScale();
  // t in whole steps, so the last step lands exactly on newScale.
  int steps = 0;
  float t = 0.0f;
  while (t < 1.0f) {
    ++steps;
    t = std::min(static_cast<float>(steps) * engine::Time::fixedDeltaTime, 1.0f);
    if (!childTransform) co_return;
    childTransform->transform().SetLocalScale(t >= 1.0f ? newScale : engine::math::Lerp(start, newScale, t));
    co_await engine::NextPhysicsStep();
  }
}

}  // namespace game
