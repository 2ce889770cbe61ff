// BoxCollider: its size and the shape it describes.
#include "engine/physics/box_collider.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {

// Checks a box's edge lengths and turns them into a shape; an edge that is zero, negative or NaN
// fails the comparison and leaves the old size.
void BoxCollider::SetSize(const Vec3& size) {
  if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) {
    Log::Warning(fmt::format("a box collider needs a positive size, not ({}, {}, {}); keeping ({}, {}, {})", size.x,
                             size.y, size.z, size_.x, size_.y, size_.z));
    return;
  }
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  // Measured from the centre: size (2, 4, 6) gives (1, 2, 3).
  shape.halfExtents = size_ * 0.5f;
  return shape;
}

}  // namespace engine
