// Tween: a timed sequence that moves a value to its target once per physics step.
#pragma once

#include <functional>

#include "engine/core/game_clock.h"
#include "engine/core/sequence.h"

namespace engine {

// The fraction t of a move lasting `duration` after `writes` physics steps: writes × step length ÷
// duration, clamped to [0, 1]. Counted in whole steps, so t is exactly 1 on the step that ends a
// move of whole steps (a 1 s move after 50, a 1.5 s move after 75). A move of no length is at 1.
float TweenFraction(int writes, Micros duration);

// Calls apply(t) with t = TweenFraction(1, duration) at once, then with the next fraction after
// each physics step; after the call with t = 1 it waits one more step and ends (the first check
// that finds t ≥ 1). `apply` usually writes a lerp from a start it captured to its target; what it
// holds across the steps it holds by Ref.
//
//   StartSequence(Tween(1.0, [this, from, to](float t) { transform().SetPosition(math::Lerp(from, to, t)); }));
[[nodiscard]] Sequence Tween(double seconds, std::function<void(float t)> apply);

}  // namespace engine
