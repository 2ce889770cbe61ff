// ScrollBar: a handle on a track whose position shows a value from 0 to 1.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pixel_rect.h"

namespace engine {

// Shows a value set by code (a progress or a sweeping marker); the player does not drag it.
class ScrollBar : public Component {
 public:
  // Handle position, 0 (left) to 1 (right); values outside are limited to it.
  float value() const { return value_; }
  void SetValue(float value);
  // Handle length as a fraction of the track, 0 to 1; values outside are limited to it.
  float size() const { return size_; }
  void SetSize(float size);

  // Where the handle is on the screen, inside the widget's rectangle; empty without a ScreenRect.
  PixelRect HandleScreenRect() const;

 private:
  float value_ = 0.0f;
  float size_ = 0.2f;
};

}  // namespace engine
