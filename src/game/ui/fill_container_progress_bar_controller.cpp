// The pour bar follows the mould's fill.
#include "game/ui/fill_container_progress_bar_controller.h"

#include "engine/core/reference_check.h"

#include "game/score/current_player_score.h"
#include "game/ui/progress_bar_slider_controller.h"

namespace game {

// Feeds the pour percentage from the player's score to the slider controller each time
// UpdateProgressbar is called.
void FillContainerProgressBarController::RequireReferences(engine::ReferenceCheck& check) const {
  BaseProgressBar::RequireReferences(check);
  check.Require("progressBarSliderController", progressBarSliderController);
}

void FillContainerProgressBarController::UpdateProgressbar() {
  if (currentPlayerScore && progressBarSliderController) {
    // The score holds percent while the bar takes a fraction, so 50 becomes 0.5. The value is not
    // clamped here.
    progressBarSliderController->ChangeValue(currentPlayerScore->ContainerPourPercentage / 100.0f);
  }
}

}  // namespace game
