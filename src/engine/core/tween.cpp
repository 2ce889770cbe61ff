// The stepped tween: fractions in whole physics steps and the sequence that writes them.
#include "engine/core/tween.h"

#include <algorithm>

#include "engine/core/game_clock.h"

namespace engine {

float TweenFraction(int writes, double perSecond) {
  if (!(perSecond > 0.0)) return 1.0f;
  const double elapsedSeconds = static_cast<double>(std::max(writes, 0) * kFixedStepMicros) / kMicrosPerSecond;
  return std::min(static_cast<float>(elapsedSeconds * perSecond), 1.0f);
}

Sequence Tween(double perSecond, std::function<void(float t)> apply) {
  for (int writes = 1;; ++writes) {
    const float t = TweenFraction(writes, perSecond);
    apply(t);
    co_await NextPhysicsStep();
    if (t >= 1.0f) co_return;
  }
}

}  // namespace engine
