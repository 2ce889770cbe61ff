// ConvexHullCollider: the convex hull of a set of points, for shapes a box or sphere fits badly.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class ConvexHullCollider : public Collider {
 public:
  ConvexHullCollider() = default;
  explicit ConvexHullCollider(std::vector<Vec3> points) { SetPoints(std::move(points)); }

  // Local units, around center(). Fewer than four points that are not coplanar make a flat hull;
  // with no points the collider takes no part in physics.
  const std::vector<Vec3>& points() const { return *points_; }
  void SetPoints(std::vector<Vec3> points);
  // The hull of points whose corners HullCorners() has found already, shared by the colliders of
  // many copies of one shape, which then need not search their points each.
  void SetCorners(std::shared_ptr<const std::vector<Vec3>> corners);

  ColliderShape Shape() const override;

 private:
  std::shared_ptr<const std::vector<Vec3>> points_ = std::make_shared<const std::vector<Vec3>>();
  std::shared_ptr<const std::vector<Vec3>> corners_ = points_;  // those that shape the hull
};

}  // namespace engine
