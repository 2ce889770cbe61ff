// The temperature bar follows the melted percentage.
#include "game/ui/temperature_progress_bar_controller.h"

#include "engine/core/reference_check.h"

#include "game/score/current_player_score.h"
#include "game/ui/progressbar_fill_updater.h"

namespace game {

// Turns the score's melted percentage into a target for the fill updater, which does the
// animation, and empties the fill as soon as the bar is hidden.
void TemperatureProgressBarController::RequireReferences(engine::ReferenceCheck& check) const {
  BaseProgressBar::RequireReferences(check);
  check.Require("progressbarFillUpdater", progressbarFillUpdater);
}

void TemperatureProgressBarController::OnDisable() {
  if (progressbarFillUpdater) progressbarFillUpdater->ResetProgressBar();
}

void TemperatureProgressBarController::UpdateProgressbar() {
  if (currentPlayerScore && progressbarFillUpdater) {
    // The updater expects a fraction, so 45 becomes 0.45; without a score or an updater, the fill
    // stays as it is.
    progressbarFillUpdater->FillProgressBar(currentPlayerScore->PercentageMelted / 100.0f);
  }
}

}  // namespace game
