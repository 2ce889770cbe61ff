// Bounds: an axis-aligned box, as meshes and renderers report their extent.
#pragma once

#include <algorithm>
#include <limits>

#include "engine/core/math.h"

namespace engine {

struct Bounds {
  // An empty box (min above max) that the first Encapsulate turns into a point.
  Vec3 min{std::numeric_limits<float>::max()};
  Vec3 max{std::numeric_limits<float>::lowest()};

  bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return IsEmpty() ? Vec3(0.0f) : max - min; }

  void Encapsulate(const Vec3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  bool Contains(const Vec3& point) const {
    return point.x >= min.x && point.y >= min.y && point.z >= min.z && point.x <= max.x && point.y <= max.y &&
           point.z <= max.z;
  }
  // The axis-aligned box around this box's eight corners after `matrix`.
  Bounds Transformed(const Mat4& matrix) const {
    Bounds result;
    if (IsEmpty()) return result;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 point((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
      result.Encapsulate(Vec3(matrix * Vec4(point, 1.0f)));
    }
    return result;
  }
};

}  // namespace engine
