// Tween: a timed sequence that moves a value to its target once per physics step.
#pragma once

#include <functional>

#include "engine/core/sequence.h"

namespace engine {

// The fraction t after `writes` physics steps of a move whose t grows by `perSecond` × the step
// length per step, clamped to [0, 1]: writes × 0.02 × perSecond, counted from the whole number of
// steps rather than summed, so a move of whole steps reaches exactly 1 on its last step (1 per
// second after 50 steps, 1 ÷ 1.5 per second after 75). A rate of 0 or less is at 1 at once.
float TweenFraction(int writes, double perSecond);

// Calls apply(t) with t = TweenFraction(1, perSecond) at once, then with the next fraction after
// each physics step; after the call with t = 1 it waits one more step and ends (the first check
// that finds t ≥ 1). `apply` usually writes a lerp from a start it captured to its target; what it
// holds across the steps it holds by Ref.
//
//   glide = StartSequence(Tween(1.0, [this, from, to](float t) { transform().SetPosition(math::Lerp(from, to, t)); }));
[[nodiscard]] Sequence Tween(double perSecond, std::function<void(float t)> apply);

}  // namespace engine
