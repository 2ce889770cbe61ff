// The marker's sweep: one advance at once, then one after every physics step.
#include "game/prize/moving_progressbar.h"

#include <cmath>

#include "engine/core/game_clock.h"
#include "engine/core/reference_check.h"
#include "game/shared/current_level_info.h"

namespace game {

// Sweeps the marker back and forth by letting pos run on and folding it into 0 to 1 on every step.
// MoveSlider and StopSlider control the one sequence that does this; pos survives a stop, so the
// next sweep goes on from there.
void MovingProgressbar::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("scrollbar", scrollbar);
  check.Require("currentLevelInfo", currentLevelInfo);
}

void MovingProgressbar::Start() {
  if (scrollbar) pos = scrollbar->value();
}

void MovingProgressbar::MoveSlider() {
  // A sweep still running would advance pos a second time per step and double the speed.
  StopMoveSliderCoroutine();
  // Must be cleared before the sequence starts, since its loop tests the flag first.
  isStoped = false;
  moveSliderCoroutine = StartSequence(MoveSliderCoroutine());
}

void MovingProgressbar::StopSlider() {
  isStoped = true;
  StopMoveSliderCoroutine();
}

float MovingProgressbar::ProgressBarValue() const { return scrollbar ? scrollbar->value() : 0.0f; }

engine::Sequence MovingProgressbar::MoveSliderCoroutine() {
  while (!isStoped) {
    SliderMovement();
    co_await engine::NextPhysicsStep();
  }
}

void MovingProgressbar::SliderMovement() {
  const float speed =
      currentLevelInfo && currentLevelInfo->LevelInfo ? currentLevelInfo->LevelInfo->hummerShotSpeed : 0.0f;
  pos += moveSpeed * engine::Time::fixedDeltaTime * speed;
  // Folds pos into a triangle wave of period 2: 0.3 gives 0.3, 1.4 gives 0.6 on the way back, and
  // 2.3 gives 0.3 again.
  float folded = std::fmod(pos, 2.0f);
  // fmod keeps the sign of pos, so -0.5 is moved to 1.5, which shows as 0.5.
  if (folded < 0.0f) folded += 2.0f;
  if (scrollbar) scrollbar->SetValue(1.0f - std::fabs(folded - 1.0f));
}

void MovingProgressbar::StopMoveSliderCoroutine() { StopSequence(moveSliderCoroutine); }

}  // namespace game
