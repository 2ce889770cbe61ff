// CanvasGeometry: a web page's canvas in CSS pixels and in drawing-buffer pixels, and the mapping of
// pointer positions between them.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct CanvasGeometry {
  Vec2 cssSize{0.0f, 0.0f};  // the canvas element's size on the page
  glm::ivec2 pixels{0, 0};   // its drawing buffer: the CSS size times the device pixel ratio

  // The buffer that fills `cssSize` sharply on a screen of `devicePixelRatio` (values <= 0 count as 1).
  static CanvasGeometry ForPage(Vec2 cssSize, double devicePixelRatio);
  bool IsEmpty() const { return pixels.x <= 0 || pixels.y <= 0; }
  // A point in CSS pixels from the canvas's top-left corner, in buffer pixels from its bottom-left.
  Vec2 ToScreen(Vec2 css) const;
};

}  // namespace engine
