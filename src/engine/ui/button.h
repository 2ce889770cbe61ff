// Button: fires onClick when a press and its release both land on it while it is interactable.
#pragma once

#include "engine/core/callback.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

// The press needs a raycast-target Graphic (usually an Image) on the button's object or a child.
class Button : public Component, public IPointerClickHandler {
 public:
  bool interactable = true;
  // Multiplies the images and text of the button and of its children while it is not interactable,
  // so the player sees it is off.
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};
  Callback<> onClick;

  // Clicks as the pointer would, if interactable and active.
  void Click();

  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
