// The cast control's press and release.
#include "game/forge/casting_panel_controller.h"

#include "engine/core/reference_check.h"
#include "game/shared/current_single_scripts_container.h"

namespace game {

// Turns a press and a release on the control into MakePourFromBasket and StopPourFromBasket. The
// LevelManager is looked up in the shared container at each event, so a press made while none is
// registered is lost, not kept for later.
void CastingPanelController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("currentSingleScriptsContainer", currentSingleScriptsContainer);
}

void CastingPanelController::OnPointerDown(const engine::PointerEvent& /*event*/) {
  if (currentSingleScriptsContainer && currentSingleScriptsContainer->LevelManager) {
    currentSingleScriptsContainer->LevelManager->MakePourFromBasket();
  }
}

void CastingPanelController::OnPointerUp(const engine::PointerEvent& /*event*/) {
  if (currentSingleScriptsContainer && currentSingleScriptsContainer->LevelManager) {
    currentSingleScriptsContainer->LevelManager->StopPourFromBasket();
  }
}

}  // namespace game
