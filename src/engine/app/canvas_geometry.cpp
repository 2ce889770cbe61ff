// CanvasGeometry: rounding of the drawing buffer and the flip of the pointer's y axis.
#include "engine/app/canvas_geometry.h"

#include <cmath>

namespace engine {

CanvasGeometry CanvasGeometry::ForPage(Vec2 cssSize, double devicePixelRatio) {
  const double ratio = devicePixelRatio > 0.0 ? devicePixelRatio : 1.0;
  CanvasGeometry geometry;
  geometry.cssSize = glm::max(cssSize, Vec2(0.0f));
  geometry.pixels = {static_cast<int>(std::lround(geometry.cssSize.x * ratio)),
                     static_cast<int>(std::lround(geometry.cssSize.y * ratio))};
  return geometry;
}

Vec2 CanvasGeometry::ToScreen(Vec2 css) const {
  if (IsEmpty() || cssSize.x <= 0.0f || cssSize.y <= 0.0f) return {0.0f, 0.0f};
  const Vec2 scale = Vec2(pixels) / cssSize;
  return {css.x * scale.x, static_cast<float>(pixels.y) - css.y * scale.y};
}

}  // namespace engine
