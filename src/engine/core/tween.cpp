// The stepped tween: fractions in whole physics steps and the sequence that writes them.
#include "engine/core/tween.h"

#include <algorithm>

namespace engine {

float TweenFraction(int writes, Micros duration) {
  if (duration <= 0) return 1.0f;
  const Micros elapsed = static_cast<Micros>(std::max(writes, 0)) * kFixedStepMicros;
  if (elapsed >= duration) return 1.0f;
  return static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(duration));
}

Sequence Tween(double seconds, std::function<void(float t)> apply) {
  const Micros duration = ToMicros(seconds);
  for (int writes = 1;; ++writes) {
    const float t = TweenFraction(writes, duration);
    apply(t);
    co_await NextPhysicsStep();
    if (t >= 1.0f) co_return;
  }
}

}  // namespace engine
