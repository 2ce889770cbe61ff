// Image: a tinted rectangle, optionally textured, that can be filled horizontally from the left.
#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/pixel_rect.h"

namespace engine {

class Image : public Graphic {
 public:
  // The texture the renderer draws; empty draws plain colour.
  std::string sprite;

  // The visible part, 0 (nothing) to 1 (whole), filled from the left edge.
  float fillAmount() const { return fillAmount_; }
  // Values outside [0, 1] are limited to it, so a 120 % bar shows full.
  void SetFillAmount(float amount);

  // The part of the widget's screen rectangle that is drawn; empty without a ScreenRect.
  PixelRect FilledScreenRect() const;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
