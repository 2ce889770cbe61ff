// BaseProgressBar: a bar that redraws itself from the player's score when told to.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reference_check.h"

namespace game {

class CurrentPlayerScore;

class BaseProgressBar : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override {
    check.Require("currentPlayerScore", currentPlayerScore);
  }
  // Reads the bar's number from the score and moves the visible bar there.
  virtual void UpdateProgressbar() = 0;

  CurrentPlayerScore* currentPlayerScore = nullptr;
};

}  // namespace game
