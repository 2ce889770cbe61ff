// BaseProgressBar: a bar that redraws itself from the player's score when told to.
#pragma once

#include "engine/core/component.h"

namespace game {

class CurrentPlayerScore;

class BaseProgressBar : public engine::Component {
 public:
  // Reads the bar's number from the score and moves the visible bar there.
  virtual void UpdateProgressbar() = 0;

  CurrentPlayerScore* currentPlayerScore = nullptr;
};

}  // namespace game
