// ConvexHullCollider: the convex hull of a set of points, for shapes a box or sphere fits badly.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

// A hull's points and the corners among them (hull_corners.h), found once: colliders of one shape,
// such as the pooled items of one kind, share it rather than each searching the points again.
struct HullPoints {
  static std::shared_ptr<const HullPoints> Of(std::vector<Vec3> points);

  std::vector<Vec3> points;
  std::vector<Vec3> corners;
};

class ConvexHullCollider : public Collider {
 public:
  ConvexHullCollider() = default;
  explicit ConvexHullCollider(std::vector<Vec3> points) { SetPoints(std::move(points)); }

  // Local units, around center(). Fewer than four points that are not coplanar make a flat hull;
  // with no points the collider takes no part in physics.
  const std::vector<Vec3>& points() const;
  void SetPoints(std::vector<Vec3> points);
  // Null takes the collider out of physics, as no points do.
  void SetPoints(std::shared_ptr<const HullPoints> hull);

  ColliderShape Shape() const override;

 private:
  std::shared_ptr<const HullPoints> hull_;
};

}  // namespace engine
