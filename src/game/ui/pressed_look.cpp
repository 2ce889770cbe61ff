// Sinking a control's face under the pointer and raising it again.
#include "game/ui/pressed_look.h"

#include "engine/core/reference_check.h"

namespace game {

// Press and release are mirrored steps guarded by pressed_: a press saves the face's colour and
// shifts two rectangles, and Release undoes both once, whether pointer up or hiding the control
// triggers it.
void PressedLook::RequireReferences(engine::ReferenceCheck& check) const { check.Require("face", face); }

void PressedLook::OnPointerDown(const engine::PointerEvent& /*event*/) {
  if (pressed_ || (button && !button->interactable)) return;
  pressed_ = true;
  if (face) {
    faceColor_ = face->color;
    face->color = {faceColor_.r * pressedShade, faceColor_.g * pressedShade, faceColor_.b * pressedShade, faceColor_.a};
  }
  // The shifts are relative, so sink has to keep its value until Release adds it back.
  if (content) content->anchoredPosition.y -= sink;
  if (edge) edge->sizeDelta.y -= sink;
}

void PressedLook::OnPointerUp(const engine::PointerEvent& /*event*/) { Release(); }

void PressedLook::Release() {
  if (!pressed_) return;
  pressed_ = false;
  if (face) face->color = faceColor_;
  if (content) content->anchoredPosition.y += sink;
  if (edge) edge->sizeDelta.y += sink;
}

}  // namespace game
