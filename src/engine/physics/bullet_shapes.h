// Builds Bullet collision shapes from collider descriptions at a given world scale.
#pragma once

#include <memory>

#include <btBulletCollisionCommon.h>

#include "engine/physics/collider_shape.h"

namespace engine {

// The shape scaled by |scale| per axis (a sphere by the largest axis, a capsule's round section
// by the larger of its two cross axes), or none when it has no extent (a hull without points).
std::unique_ptr<btCollisionShape> BuildBulletShape(const ColliderShape& shape, const Vec3& scale);

// Approximate volume of a built shape, used to share a body's mass among its colliders.
float ShapeVolume(const btCollisionShape& shape);

}  // namespace engine
