// Where on screen the shadows of some boxes can fall, and where a box itself shows.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/bounds.h"

namespace engine {

// A rectangle of whole pixels, min inclusive and max exclusive; empty when max is not past min.
struct PixelBox {
  glm::ivec2 min{0};
  glm::ivec2 max{0};

  bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
  bool Overlaps(const PixelBox& other) const {
    return !IsEmpty() && !other.IsEmpty() && min.x < other.max.x && other.min.x < max.x && min.y < other.max.y &&
           other.min.y < max.y;
  }
  bool Contains(const PixelBox& other) const {
    return other.IsEmpty() ||
           (min.x <= other.min.x && min.y <= other.min.y && other.max.x <= max.x && other.max.y <= max.y);
  }
  void Encapsulate(const PixelBox& other);
  long long Area() const { return IsEmpty() ? 0 : static_cast<long long>(max.x - min.x) * (max.y - min.y); }
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The pixels of a `size` target that `box` covers through `viewProjection`, one pixel wider on each
// side and kept inside the target; the whole target when part of the box is behind the eye.
PixelBox ScreenBox(const Bounds& box, const Mat4& viewProjection, const glm::ivec2& size);

// The pixels where the shadows of `casters` (each grown by `grow` on every side, for the soft edge
// and the look-up's offset) can fall on anything inside `scene`: each box swept along
// `lightDirection` (the way the light travels) to where it leaves `scene`. One box per caster,
// then boxes that overlap merged, and the closest merged on until at most `most` are left.
std::vector<PixelBox> ShadowFootprints(const std::vector<Bounds>& casters, const Vec3& lightDirection,
                                       const Bounds& scene, float grow, const Mat4& viewProjection,
                                       const glm::ivec2& size, int most);

}  // namespace engine
