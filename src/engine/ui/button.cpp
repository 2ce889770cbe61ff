// Button: fires onClick when a press and its release both land on it while it is interactable.
#include "engine/ui/button.h"

namespace engine {

void Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) return;
  onClick.Fire();
}

void Button::OnPointerClick(const PointerEvent& /*event*/) { Click(); }

}  // namespace engine
