// ColliderShape: a backend-neutral description of one collider's geometry in its object's units.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class Axis { X = 0, Y = 1, Z = 2 };

// Dimensions are in the scene object's local units, before its world scale is applied, and the
// shape sits around the collider's centre offset, aligned with the object's axes.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, ConvexHull };

  Kind kind = Kind::Box;
  Vec3 halfExtents{0.5f};    // Box
  float radius = 0.5f;       // Sphere, Capsule
  float height = 2.0f;       // Capsule: end to end, caps included
  Axis axis = Axis::Y;       // Capsule: the long axis
  std::vector<Vec3> points;  // ConvexHull: around the centre offset
};

}  // namespace engine
