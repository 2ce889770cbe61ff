// MeltDraggable: the melt control; melting goes on for as long as the pointer is held on it.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace game {

class AllTimeObjectReference;
class CurrentSingleScriptsContainer;

// On the melt control's widget. A press plays the fire sound and starts the level's melting; the
// release stops the sound and the melting. A press while no level scene is registered does nothing.
class MeltDraggable : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

  CurrentSingleScriptsContainer* currentSingleScriptsContainer = nullptr;
  AllTimeObjectReference* allTimeObjectReference = nullptr;  // gives the sound player
};

}  // namespace game
