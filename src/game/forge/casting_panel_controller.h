// CastingPanelController: the cast control; the bucket pours for as long as the pointer is held on it.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace game {

class CurrentSingleScriptsContainer;

// On the cast control's widget. A press starts the level's pour, the release stops it; either does
// nothing while no level scene is registered.
class CastingPanelController : public engine::Component,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

  CurrentSingleScriptsContainer* currentSingleScriptsContainer = nullptr;
};

}  // namespace game
