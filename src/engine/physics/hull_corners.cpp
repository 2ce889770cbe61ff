// The corners of a hull, found with Bullet's hull computer.
#include "engine/physics/hull_corners.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "engine/physics/bullet_convert.h"

namespace engine {

std::vector<Vec3> HullCorners(const std::vector<Vec3>& points) {
  if (points.size() <= 4) return points;
  btConvexHullShape hull;
  for (const Vec3& point : points) hull.addPoint(ToBullet(point), false);
  hull.optimizeConvexHull();
  if (hull.getNumPoints() < 4) return points;  // a degenerate set keeps all its points
  // The hull computer rounds what it returns: each corner is taken as the input point it stands for.
  std::vector<Vec3> corners;
  corners.reserve(static_cast<std::size_t>(hull.getNumPoints()));
  for (int i = 0; i < hull.getNumPoints(); ++i) {
    const Vec3 corner = ToVec3(hull.getUnscaledPoints()[i]);
    const auto nearest = std::min_element(points.begin(), points.end(), [&corner](const Vec3& a, const Vec3& b) {
      return glm::dot(a - corner, a - corner) < glm::dot(b - corner, b - corner);
    });
    if (std::find(corners.begin(), corners.end(), *nearest) == corners.end()) corners.push_back(*nearest);
  }
  return corners;
}

}  // namespace engine
