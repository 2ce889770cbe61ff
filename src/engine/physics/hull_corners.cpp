// The corners of a hull, found with Bullet's hull computer, and a round hull's outline in fewer points.
#include "engine/physics/hull_corners.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "engine/physics/bullet_convert.h"

namespace engine {
namespace {

constexpr int kMaxCorners = 48;
constexpr int kOutlineDirections = 96;

// The corner furthest out in each of evenly spread directions (a Fibonacci sphere), once each.
std::vector<Vec3> Outline(const std::vector<Vec3>& corners) {
  std::vector<Vec3> outline;
  const float golden = math::kPi * (3.0f - std::sqrt(5.0f));
  for (int i = 0; i < kOutlineDirections; ++i) {
    const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / kOutlineDirections;
    const float ring = std::sqrt(1.0f - y * y);
    const Vec3 direction(ring * std::cos(golden * static_cast<float>(i)), y,
                         ring * std::sin(golden * static_cast<float>(i)));
    const auto furthest = std::max_element(corners.begin(), corners.end(), [&direction](const Vec3& a, const Vec3& b) {
      return glm::dot(a, direction) < glm::dot(b, direction);
    });
    if (std::find(outline.begin(), outline.end(), *furthest) == outline.end()) outline.push_back(*furthest);
  }
  return outline;
}

// The input point nearest to each of the given ones, once each: Bullet's hull code rounds what it
// returns, and the hull keeps its points exactly where they were.
std::vector<Vec3> SnappedTo(const std::vector<Vec3>& points, const btVector3* found, int count) {
  std::vector<Vec3> corners;
  corners.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Vec3 corner = ToVec3(found[i]);
    const auto nearest = std::min_element(points.begin(), points.end(), [&corner](const Vec3& a, const Vec3& b) {
      return glm::dot(a - corner, a - corner) < glm::dot(b - corner, b - corner);
    });
    if (std::find(corners.begin(), corners.end(), *nearest) == corners.end()) corners.push_back(*nearest);
  }
  return corners;
}

}  // namespace

std::vector<Vec3> HullCorners(const std::vector<Vec3>& points) {
  if (points.size() <= 4) return points;
  btConvexHullShape hull;
  for (const Vec3& point : points) hull.addPoint(ToBullet(point), false);
  hull.optimizeConvexHull();
  if (hull.getNumPoints() < 4) return points;  // a degenerate set keeps all its points
  std::vector<Vec3> corners = SnappedTo(points, hull.getUnscaledPoints(), hull.getNumPoints());
  if (corners.size() <= static_cast<std::size_t>(kMaxCorners)) return corners;
  return Outline(corners);
}

}  // namespace engine
