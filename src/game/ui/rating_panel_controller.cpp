// Lighting the earned stars.
#include "game/ui/rating_panel_controller.h"

#include <algorithm>

#include "engine/core/reference_check.h"

#include "game/score/current_player_score.h"
#include "game/ui/star_image_controller.h"

namespace game {

// Showing the panel stops any lighting sequence still held in lighting_ and starts a new one,
// which calls SetImage(true) on one star after another.
void RatingPanelController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("currentPlayerScore", currentPlayerScore);
  check.Require("starObject", starObject);
}

void RatingPanelController::EnableStartImage() {
  if (starObject) starObject->SetActive(true);
  if (!currentPlayerScore) return;
  StopSequence(lighting_);
  // The limit keeps the index inside starsControllers: a count of 5 with three stars lights 3.
  const int lit = std::min(currentPlayerScore->StarsCount, static_cast<int>(starsControllers.size()));
  if (lit > 0) lighting_ = StartSequence(LightStarsInTurn(lit));
}

engine::Sequence RatingPanelController::LightStarsInTurn(int count) {
  for (int i = 0; i < count; ++i) {
    // The wait also runs for an empty slot, so later stars keep their times: 0.4, 0.8 and 1.2 s.
    co_await engine::Wait(starInterval);
    if (starsControllers[static_cast<std::size_t>(i)]) starsControllers[static_cast<std::size_t>(i)]->SetImage(true);
  }
}

}  // namespace game
