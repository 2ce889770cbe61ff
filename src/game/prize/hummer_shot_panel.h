// HummerShotPanel: the tap target of the opening stage; its press strikes the mould.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handlers.h"
#include "game/shared/i_level_manager.h"

namespace game {

class CurrentSingleScriptsContainer;

// Forwards the first press to HummerShot of the registered level; later presses on the same level
// do nothing, so a level gets one blow however often the player taps while the panel stays shown.
// A press while no level is registered is ignored and does not use up the level's blow.
class HummerShotPanel : public engine::Component, public engine::IPointerDownHandler {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  void OnPointerDown(const engine::PointerEvent& event) override;

  CurrentSingleScriptsContainer* currentSingleScriptsContainer = nullptr;

 private:
  // Empties by itself when that level's scene is unloaded.
  engine::Ref<ILevelManager> struckLevel_;
};

}  // namespace game
