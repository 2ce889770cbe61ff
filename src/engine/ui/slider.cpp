// Slider: a value between minValue and maxValue that a press or drag along the widget sets.
#include "engine/ui/slider.h"

#include <utility>

#include "engine/ui/screen_rect.h"

namespace engine {

void Slider::SetValue(float value) {
  const float limited = math::Clamp(value, minValue_, maxValue_);
  // Compared after limiting, so dragging on past an end does not fire again.
  if (limited == value_) return;
  value_ = limited;
  onValueChanged.Fire(value_);
}

void Slider::SetValueWithoutNotify(float value) { value_ = math::Clamp(value, minValue_, maxValue_); }

void Slider::SetRange(float minValue, float maxValue) {
  if (minValue > maxValue) std::swap(minValue, maxValue);
  // Both limits are stored before the callback runs, so a listener reads the new range. A value of
  // 8 in 0 to 10 becomes 5, and fires, when the range shrinks to 0 to 5.
  minValue_ = minValue;
  maxValue_ = maxValue;
  const float before = value_;
  value_ = math::Clamp(value_, minValue_, maxValue_);
  if (value_ != before) onValueChanged.Fire(value_);
}

float Slider::normalizedValue() const {
  const float range = maxValue_ - minValue_;
  return range > 0.0f ? (value_ - minValue_) / range : 0.0f;
}

void Slider::OnPointerDown(const PointerEvent& event) { SetFromPointer(event); }

void Slider::OnDrag(const PointerEvent& event) { SetFromPointer(event); }

void Slider::SetFromPointer(const PointerEvent& event) {
  if (!interactable) return;
  const auto* rect = GetComponent<ScreenRect>();
  if (rect == nullptr) return;
  const PixelRect track = rect->screenRect();
  // A track without width would make the division below meaningless.
  if (track.width() <= 0.0f) return;
  // With a track from x = 100 to 500 and a range of 0 to 10, a pointer at 200 gives t = 0.25 and
  // value 2.5.
  const float t = math::Clamp01((event.position.x - track.min.x) / track.width());
  SetValue(math::LerpUnclamped(minValue_, maxValue_, t));
}

}  // namespace engine
