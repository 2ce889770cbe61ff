// The go-to-melting click.
#include "game/forge/melt_button_controller.h"

#include "engine/core/reference_check.h"

#include <tuple>

#include "game/shared/all_time_object_reference.h"
#include "game/shared/current_single_scripts_container.h"

namespace game {

// Offers two separate click operations: one asks the registered LevelManager to enable melting,
// the other plays the button's sound. Neither calls the other, so the sound does not depend on a
// level being registered.
void MeltButtonController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("currentSingleScriptsContainer", currentSingleScriptsContainer);
  check.Require("allTimeObjectReference", allTimeObjectReference);
}

void MeltButtonController::GoToMeltButton_Click() {
  if (currentSingleScriptsContainer && currentSingleScriptsContainer->LevelManager) {
    currentSingleScriptsContainer->LevelManager->EnableMetalMelting();
  }
}

void MeltButtonController::PlaySound() {
  if (allTimeObjectReference && allTimeObjectReference->SoundPlayer) {
    // The handle is discarded because nothing here stops this sound early.
    std::ignore = StartSequence(allTimeObjectReference->SoundPlayer->PlaySound(SoundType::ButtonMelt));
  }
}

}  // namespace game
