// Forwarding the hammer-shot press, once per level.
#include "game/prize/hummer_shot_panel.h"

#include "engine/core/reference_check.h"
#include "game/shared/current_single_scripts_container.h"

namespace game {

// Passes a press on to the registered level and remembers that level, so a different level gets
// its own blow without any reset.
void HummerShotPanel::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("currentSingleScriptsContainer", currentSingleScriptsContainer);
}

void HummerShotPanel::OnPointerDown(const engine::PointerEvent& /*event*/) {
  if (!currentSingleScriptsContainer) return;
  ILevelManager* level = currentSingleScriptsContainer->LevelManager.Get();
  if (!level || struckLevel_ == level) return;
  // Recorded before the call, so a press arriving during HummerShot is already ignored.
  struckLevel_ = level;
  level->HummerShot();
}

}  // namespace game
