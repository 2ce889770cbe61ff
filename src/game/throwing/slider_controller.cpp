// The sensitivity sliders.
#include "game/throwing/slider_controller.h"

#include <fmt/format.h>

#include "engine/core/reference_check.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "game/level/level_infos_container.h"

namespace game {

// Copies the two sliders' values into the level infos container and shows them as text. The
// subscribed handlers drop the value they are given and call the Change methods, which read the
// slider again, so a direct call gives the same result. Enabling only subscribes: the stored
// values and texts stay as they are until a slider changes or a Change method is called.
void SliderController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("levelInfosContainer", levelInfosContainer);
  check.Require("horizontalSlider", horizontalSlider);
  check.Require("verticalSlider", verticalSlider);
  check.Require("horizontalText", horizontalText);
  check.Require("verticalText", verticalText);
}

void SliderController::OnEnable() {
  if (horizontalSlider) horizontalSlider->onValueChanged.Add(this, &SliderController::OnHorizontalChanged);
  if (verticalSlider) verticalSlider->onValueChanged.Add(this, &SliderController::OnVerticalChanged);
}

void SliderController::OnDisable() {
  if (horizontalSlider) horizontalSlider->onValueChanged.Remove(this, &SliderController::OnHorizontalChanged);
  if (verticalSlider) verticalSlider->onValueChanged.Remove(this, &SliderController::OnVerticalChanged);
}

void SliderController::ChangeHorizontal() {
  if (!levelInfosContainer || !horizontalSlider) return;
  levelInfosContainer->sensitivityHorizontal = horizontalSlider->value();
  // The text is optional here: without it the sensitivity is still stored.
  if (horizontalText) horizontalText->text = fmt::format("{}", levelInfosContainer->sensitivityHorizontal);
}

void SliderController::ChangeVertical() {
  // Without the container or the slider, the stored value and the text both stay unchanged.
  if (!levelInfosContainer || !verticalSlider) return;
  levelInfosContainer->sensitivityVertical = verticalSlider->value();
  if (verticalText) verticalText->text = fmt::format("{}", levelInfosContainer->sensitivityVertical);
}

}  // namespace game
