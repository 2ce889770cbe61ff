// MeltButtonController: the go-to-melting button's click, which ends the collecting stage.
#pragma once

#include "engine/core/component.h"

namespace game {

class AllTimeObjectReference;
class CurrentSingleScriptsContainer;

// Sits on the button; the button's click is bound to both operations. A click while no level
// scene is loaded does nothing.
class MeltButtonController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // EnableMetalMelting of the level's LevelManager.
  void GoToMeltButton_Click();
  // The button's sound.
  void PlaySound();

  CurrentSingleScriptsContainer* currentSingleScriptsContainer = nullptr;
  AllTimeObjectReference* allTimeObjectReference = nullptr;  // gives the sound player
};

}  // namespace game
