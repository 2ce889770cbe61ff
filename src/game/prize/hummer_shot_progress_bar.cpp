// Starting, stopping and reading the marker.
#include "game/prize/hummer_shot_progress_bar.h"

#include "engine/core/reference_check.h"

#include "game/prize/moving_progressbar.h"

namespace game {

// Passes start, stop and reading on to movingProgressbar; without one, starting and stopping do
// nothing and the value reads 0.
void HummerShotProgressBar::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("movingProgressbar", movingProgressbar);
}

void HummerShotProgressBar::EndProgressBar() {
  if (movingProgressbar) movingProgressbar->StopSlider();
}

// Still valid after EndProgressBar, because stopping leaves the scrollbar at its last value.
float HummerShotProgressBar::ProgressBarValue() const {
  return movingProgressbar ? movingProgressbar->ProgressBarValue() : 0.0f;
}

void HummerShotProgressBar::StartProgresBar() {
  if (movingProgressbar) movingProgressbar->MoveSlider();
}

}  // namespace game
