// PixelRect: an axis-aligned rectangle on the screen, in pixels with the origin at the bottom-left.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct PixelRect {
  Vec2 min{0.0f, 0.0f};  // bottom-left corner
  Vec2 max{0.0f, 0.0f};  // top-right corner

  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  // Edges included, so a point on the border of two touching rects hits both.
  bool Contains(const Vec2& point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace engine
