// LevelNumberLabel: keeps "Level N" on screen for the level being played.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text_label.h"

namespace game {

class CurrentLevelInfo;

class LevelNumberLabel : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Rewrites the text when the current level has changed; empty before the first level.
  void Update() override;

  CurrentLevelInfo* currentLevelInfo = nullptr;
  engine::Ref<engine::TextLabel> label;

 private:
  int shownLevel_ = -1;
};

}  // namespace game
