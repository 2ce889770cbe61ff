// The melt control's press and release.
#include "game/forge/melt_draggable.h"

#include <tuple>

#include "engine/core/reference_check.h"
#include "game/shared/all_time_object_reference.h"
#include "game/shared/current_single_scripts_container.h"

namespace game {

// Ties the fire sound and the level's melting to one held pointer. The press looks up the
// LevelManager first and leaves without sound if there is none; otherwise it starts the sound,
// then the melting. The release undoes both.
void MeltDraggable::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("currentSingleScriptsContainer", currentSingleScriptsContainer);
  check.Require("allTimeObjectReference", allTimeObjectReference);
}

void MeltDraggable::OnPointerDown(const engine::PointerEvent& /*event*/) {
  ILevelManager* level = currentSingleScriptsContainer ? currentSingleScriptsContainer->LevelManager.Get() : nullptr;
  if (!level) return;
  if (allTimeObjectReference && allTimeObjectReference->SoundPlayer) {
    std::ignore = StartSequence(allTimeObjectReference->SoundPlayer->PlaySound(SoundType::Fire));
  }
  level->StartMelting();
}

void MeltDraggable::OnPointerUp(const engine::PointerEvent& /*event*/) {
  // Stopped without asking for a level, so that a level unregistered during the hold does not
  // leave the fire sound playing.
  if (allTimeObjectReference && allTimeObjectReference->SoundPlayer) {
    allTimeObjectReference->SoundPlayer->StopSound(SoundType::Fire);
  }
  if (currentSingleScriptsContainer && currentSingleScriptsContainer->LevelManager) {
    currentSingleScriptsContainer->LevelManager->EndMelting();
  }
}

}  // namespace game
