// CapsuleCollider: radius, height, direction and the shape they describe.
#include "engine/physics/capsule_collider.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {

// Checks and stores a capsule's three dimensions and hands them out as a ColliderShape in local
// units. The constructor goes through the setters, so a refused argument leaves the member's
// default, 0.5 or 2, and ShapeChanged() does nothing there because no record exists yet.
CapsuleCollider::CapsuleCollider(float radius, float height, Axis axis) {
  SetRadius(radius);
  SetHeight(height);
  SetDirection(axis);
}

void CapsuleCollider::SetRadius(float radius) {
  // The negated test also refuses NaN, which a plain radius <= 0 would let through.
  if (!(radius > 0.0f)) {
    Log::Warning(fmt::format("a capsule collider needs a positive radius, not {}; keeping {}", radius, radius_));
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!(height >= 0.0f)) {
    Log::Warning(fmt::format("a capsule collider needs a height of 0 or more, not {}; keeping {}", height, height_));
    return;
  }
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
  direction_ = axis;
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.radius = radius_;
  shape.height = height_;
  shape.axis = direction_;
  return shape;
}

}  // namespace engine
