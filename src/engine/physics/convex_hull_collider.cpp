// ConvexHullCollider: its points, and the shape of the corners among them.
#include "engine/physics/convex_hull_collider.h"

#include "engine/physics/hull_corners.h"

namespace engine {

// Keeps two shared, read-only lists, the points as given and the corners that shape the hull, and
// describes the collider by the corners alone. Each setter replaces both before it calls
// ShapeChanged().
void ConvexHullCollider::SetPoints(std::vector<Vec3> points) {
  points_ = std::make_shared<const std::vector<Vec3>>(std::move(points));
  corners_ = std::make_shared<const std::vector<Vec3>>(HullCorners(*points_));
  ShapeChanged();
}

void ConvexHullCollider::SetCorners(std::shared_ptr<const std::vector<Vec3>> corners) {
  // points() and Shape() dereference without a check, so null becomes an empty list.
  if (!corners) corners = std::make_shared<const std::vector<Vec3>>();
  points_ = corners;
  corners_ = std::move(corners);
  ShapeChanged();
}

ColliderShape ConvexHullCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::ConvexHull;
  shape.points = *corners_;
  return shape;
}

}  // namespace engine
