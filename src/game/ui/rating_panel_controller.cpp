// Lighting the earned stars.
#include "game/ui/rating_panel_controller.h"

#include "engine/core/reference_check.h"

#include <algorithm>

#include "game/score/current_player_score.h"
#include "game/ui/star_image_controller.h"

namespace game {

void RatingPanelController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("currentPlayerScore", currentPlayerScore);
  check.Require("starObject", starObject);
}

void RatingPanelController::EnableStartImage() {
  if (starObject) starObject->SetActive(true);
  if (!currentPlayerScore) return;
  const int lit = std::min(currentPlayerScore->StarsCount, static_cast<int>(starsControllers.size()));
  for (int i = 0; i < lit; ++i) {
    if (starsControllers[i]) starsControllers[i]->SetImage(true);
  }
}

}  // namespace game
