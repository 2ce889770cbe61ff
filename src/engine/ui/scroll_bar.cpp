// ScrollBar: a handle on a track whose position shows a value from 0 to 1.
#include "engine/ui/scroll_bar.h"

#include "engine/ui/screen_rect.h"

namespace engine {

void ScrollBar::SetValue(float value) { value_ = math::Clamp01(value); }

void ScrollBar::SetSize(float size) { size_ = math::Clamp01(size); }

PixelRect ScrollBar::HandleScreenRect() const {
  const auto* rect = GetComponent<ScreenRect>();
  if (rect == nullptr) return {};
  const PixelRect track = rect->screenRect();
  const float handleWidth = track.width() * size_;
  const float left = track.min.x + (track.width() - handleWidth) * value_;
  return {{left, track.min.y}, {left + handleWidth, track.max.y}};
}

}  // namespace engine
