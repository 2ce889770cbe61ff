// PressedLook: a control's face that sinks and darkens while the pointer holds it down.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/screen_rect.h"

namespace game {

// Sits beside the control's own handlers on the same object; a button that is not interactable
// does not sink, so a press on a control that is off shows as nothing happening.
class PressedLook : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
  // A control hidden while held comes back up.
  void OnDisable() override { Release(); }

  bool IsPressed() const { return pressed_; }

  engine::Ref<engine::Button> button;       // none for a hold control, which is always pressable
  engine::Ref<engine::Image> face;          // darkened by pressedShade
  engine::Ref<engine::ScreenRect> content;  // the label, moved down by sink
  engine::Ref<engine::ScreenRect> edge;     // the lip under the face, lowered by sink
  float sink = 8.0f;                        // reference pixels
  float pressedShade = 0.8f;                // multiplies the face's red, green and blue

 private:
  void Release();

  bool pressed_ = false;
  engine::Color faceColor_;
};

}  // namespace game
