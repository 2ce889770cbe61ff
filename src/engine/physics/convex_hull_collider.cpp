// ConvexHullCollider: its points, and the shape of the corners among them.
#include "engine/physics/convex_hull_collider.h"

#include "engine/physics/hull_corners.h"

namespace engine {

std::shared_ptr<const HullPoints> HullPoints::Of(std::vector<Vec3> points) {
  auto hull = std::make_shared<HullPoints>();
  hull->corners = HullCorners(points);
  hull->points = std::move(points);
  return hull;
}

const std::vector<Vec3>& ConvexHullCollider::points() const {
  static const std::vector<Vec3> kNone;
  return hull_ ? hull_->points : kNone;
}

void ConvexHullCollider::SetPoints(std::vector<Vec3> points) { SetPoints(HullPoints::Of(std::move(points))); }

void ConvexHullCollider::SetPoints(std::shared_ptr<const HullPoints> hull) {
  hull_ = std::move(hull);
  ShapeChanged();
}

ColliderShape ConvexHullCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::ConvexHull;
  if (hull_) shape.points = hull_->corners;
  return shape;
}

}  // namespace engine
