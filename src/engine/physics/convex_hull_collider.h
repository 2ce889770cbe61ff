// ConvexHullCollider: the convex hull of a set of points, for shapes a box or sphere fits badly.
#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class ConvexHullCollider : public Collider {
 public:
  ConvexHullCollider() = default;
  explicit ConvexHullCollider(std::vector<Vec3> points) { SetPoints(std::move(points)); }

  // Local units, around center(). Fewer than four points that are not coplanar make a flat hull;
  // with no points the collider takes no part in physics.
  const std::vector<Vec3>& points() const { return points_; }
  void SetPoints(std::vector<Vec3> points);

  ColliderShape Shape() const override;

 private:
  std::vector<Vec3> points_;
  std::vector<Vec3> corners_;  // those that shape the hull, found once
};

}  // namespace engine
