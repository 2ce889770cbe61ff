// SphereCollider: its radius and the shape it describes.
#include "engine/physics/sphere_collider.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {

// Refuses a radius that is not positive and keeps the old one; an accepted radius is stored before
// ShapeChanged() runs, so a Shape() built from then on carries it.
void SphereCollider::SetRadius(float radius) {
  if (!(radius > 0.0f)) {
    Log::Warning(fmt::format("a sphere collider needs a positive radius, not {}; keeping {}", radius, radius_));
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.radius = radius_;
  return shape;
}

}  // namespace engine
