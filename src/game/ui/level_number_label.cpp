// The level number's text.
#include "game/ui/level_number_label.h"

#include <string>

#include "engine/core/reference_check.h"
#include "game/shared/current_level_info.h"

namespace game {

// Polls the current level on each Update and rewrites the label when the number differs from the
// one last shown.
void LevelNumberLabel::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("currentLevelInfo", currentLevelInfo);
  check.Require("label", label);
}

void LevelNumberLabel::Update() {
  if (!label || currentLevelInfo == nullptr) return;
  // No level info counts as level 0, which clears the text.
  const int level = currentLevelInfo->LevelInfo ? currentLevelInfo->LevelInfo->index : 0;
  if (level == shownLevel_) return;
  shownLevel_ = level;
  label->text = level > 0 ? "Level " + std::to_string(level) : "";
}

}  // namespace game
