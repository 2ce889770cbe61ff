// ConvexHullCollider: its points and the shape they describe.
#include "engine/physics/convex_hull_collider.h"

namespace engine {

void ConvexHullCollider::SetPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
  ShapeChanged();
}

ColliderShape ConvexHullCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::ConvexHull;
  shape.points = points_;
  return shape;
}

}  // namespace engine
