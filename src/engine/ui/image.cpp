// Image: a tinted rectangle, optionally textured, that can be filled horizontally from the left.
#include "engine/ui/image.h"

#include "engine/ui/screen_rect.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = math::Clamp01(amount); }

PixelRect Image::FilledScreenRect() const {
  const auto* rect = GetComponent<ScreenRect>();
  if (rect == nullptr) return {};
  PixelRect filled = rect->screenRect();
  filled.max.x = filled.min.x + filled.width() * fillAmount_;
  return filled;
}

}  // namespace engine
