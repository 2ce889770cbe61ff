// Slider: a value between minValue and maxValue that a press or drag along the widget sets.
#pragma once

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

// Left edge of the widget's rectangle is minValue, right edge maxValue. Pressing jumps the value
// to the pointer and dragging follows it (pointer positions past the ends give the end values).
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  bool interactable = true;
  Callback<float> onValueChanged;  // fired with the new value whenever it changes

  float value() const { return value_; }
  // Limited to [minValue, maxValue]; fires onValueChanged when the stored value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // Sets the range (swapped if given backwards) and limits the value to it, with notification.
  void SetRange(float minValue, float maxValue);
  // (value - min) / (max - min), 0 when the range is empty.
  float normalizedValue() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

 private:
  void SetFromPointer(const PointerEvent& event);

  float value_ = 0.0f;
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
};

}  // namespace engine
