// Bullet shapes for the four collider kinds, scaled to the object's world scale.
#include "engine/physics/bullet_shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/physics/bullet_convert.h"

namespace engine {
namespace {

constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
// A hull's margin: Bullet's usual 4 cm, or a quarter of a thin item's thickness, which leaves half
// of it to the hull inside the margin.
constexpr float kHullMargin = 0.04f;
constexpr float kHullMarginShare = 0.25f;
constexpr float kMinHullMargin = 0.001f;

float MaxOf(const Vec3& v) { return std::max({v.x, v.y, v.z}); }

// Bullet's collision margin must stay well below the shape's size, or small items turn round.
float MarginFor(float smallestHalfExtent) { return std::clamp(0.2f * smallestHalfExtent, 0.001f, kDefaultMargin); }

std::unique_ptr<btCollisionShape> BuildBox(const Vec3& halfExtents) {
  const Vec3 half = glm::max(halfExtents, Vec3(kMinExtent));
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  box->setMargin(MarginFor(std::min({half.x, half.y, half.z})));  // keeps the outer size
  return box;
}

std::unique_ptr<btCollisionShape> BuildCapsule(float radius, float height, Axis axis) {
  const float cylinder = std::max(0.0f, height - 2.0f * radius);
  switch (axis) {
    case Axis::X:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case Axis::Z:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    case Axis::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

std::unique_ptr<btCollisionShape> BuildHull(const std::vector<Vec3>& points, const Vec3& scale) {
  if (points.empty()) return nullptr;
  Vec3 low(points.front() * scale);
  Vec3 high = low;
  for (const Vec3& point : points) {
    low = glm::min(low, point * scale);
    high = glm::max(high, point * scale);
  }
  const Vec3 center = 0.5f * (low + high);
  const Vec3 half = 0.5f * (high - low);
  const float margin =
      std::clamp(kHullMarginShare * 2.0f * std::min({half.x, half.y, half.z}), kMinHullMargin, kHullMargin);
  // Bullet rounds a hull by its margin outside its points, so the points move in by the margin
  // along each axis and the rounded hull keeps the mesh's size. Items resting on each other then
  // touch within their margins, where Bullet's contact search ends soon, rather than sinking into
  // each other's points, where it takes many more steps.
  const Vec3 shrink = glm::max(half - Vec3(margin), Vec3(0.0f)) / glm::max(half, Vec3(kMinExtent));
  auto hull = std::make_unique<btConvexHullShape>();
  for (const Vec3& point : points) hull->addPoint(ToBullet(center + (point * scale - center) * shrink), false);
  hull->setMargin(margin);
  hull->recalcLocalAabb();
  return hull;
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildBulletShape(const ColliderShape& shape, const Vec3& scale) {
  const Vec3 size = glm::abs(scale);
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      return BuildBox(glm::abs(shape.halfExtents) * size);
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(kMinExtent, std::abs(shape.radius) * MaxOf(size)));
    case ColliderShape::Kind::Capsule: {
      const int along = static_cast<int>(shape.axis);
      const float across = std::max(size[(along + 1) % 3], size[(along + 2) % 3]);
      const float radius = std::max(kMinExtent, std::abs(shape.radius) * across);
      return BuildCapsule(radius, std::abs(shape.height) * size[along], shape.axis);
    }
    case ColliderShape::Kind::ConvexHull:
      return BuildHull(shape.points, scale);
  }
  return nullptr;
}

float ShapeVolume(const btCollisionShape& shape) {
  constexpr float kBall = 4.0f / 3.0f * math::kPi;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      return 8.0f * half.x() * half.y() * half.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const float r = static_cast<const btSphereShape&>(shape).getRadius();
      return kBall * r * r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const float r = capsule.getRadius();
      return math::kPi * r * r * 2.0f * capsule.getHalfHeight() + kBall * r * r * r;
    }
    default: {
      btVector3 low;
      btVector3 high;
      shape.getAabb(btTransform::getIdentity(), low, high);
      const btVector3 size = high - low;
      return std::max(1e-9f, size.x() * size.y() * size.z());
    }
  }
}

}  // namespace engine
