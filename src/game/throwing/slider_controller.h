// SliderController: two sliders that set the horizontal and vertical drag sensitivity, shown as text.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Slider;
class TextLabel;
}  // namespace engine

namespace game {

class LevelInfosContainer;

// Subscribes its handlers to the sliders' value changes while enabled.
class SliderController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  void OnEnable() override;
  void OnDisable() override;

  // Stores the horizontal slider's value as sensitivityHorizontal and shows the stored value.
  void ChangeHorizontal();
  // The same for the vertical slider and sensitivityVertical.
  void ChangeVertical();

  LevelInfosContainer* levelInfosContainer = nullptr;
  engine::Ref<engine::Slider> horizontalSlider;
  engine::Ref<engine::Slider> verticalSlider;
  engine::Ref<engine::TextLabel> horizontalText;
  engine::Ref<engine::TextLabel> verticalText;

 private:
  void OnHorizontalChanged(float) { ChangeHorizontal(); }
  void OnVerticalChanged(float) { ChangeVertical(); }
};

}  // namespace game
