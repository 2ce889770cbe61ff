// The weight bar's tint and fill.
#include "game/ui/weight_progress_bar_controller.h"

#include "engine/core/reference_check.h"

#include "game/score/current_player_score.h"
#include "game/ui/progressbar_fill_updater.h"

namespace game {

// Each update reads the basket's fullness once and derives two things from it: a tint shared by
// the fill image and the icon, and a target that the fill updater animates to. Without a score
// nothing changes.
void WeightProgressBarController::RequireReferences(engine::ReferenceCheck& check) const {
  BaseProgressBar::RequireReferences(check);
  check.Require("progressbarFillUpdater", progressbarFillUpdater);
  check.Require("icon", icon);
}

void WeightProgressBarController::UpdateProgressbar() {
  if (!currentPlayerScore) return;
  const float fullness = currentPlayerScore->PercentBasketFullness();
  const engine::Color& tint = fullness >= 100.0f ? goodColor : badColor;
  if (progressbarFillUpdater) progressbarFillUpdater->SetColor(tint);
  ChangeIconColor(tint);
  // A fullness of 50 gives 0.5; 120 gives 1.2, which the image shows as full.
  if (progressbarFillUpdater) progressbarFillUpdater->FillProgressBar(fullness / 100.0f);
}

void WeightProgressBarController::ChangeIconColor(const engine::Color& color) {
  if (icon) icon->color = color;
}

// The fill image keeps its last tint here, until the next UpdateProgressbar sets it.
void WeightProgressBarController::ResetProgressBar() {
  ChangeIconColor(badColor);
  if (progressbarFillUpdater) progressbarFillUpdater->ResetProgressBar();
}

}  // namespace game
