// ConvexHullCollider: its points, and the shape of the corners among them.
#include "engine/physics/convex_hull_collider.h"

#include "engine/physics/hull_corners.h"

namespace engine {

void ConvexHullCollider::SetPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
  corners_ = HullCorners(points_);
  ShapeChanged();
}

ColliderShape ConvexHullCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::ConvexHull;
  shape.points = corners_;
  return shape;
}

}  // namespace engine
