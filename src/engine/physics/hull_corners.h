// HullCorners: the points of a point set that shape its convex hull.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

// The corners of the points' convex hull: a mesh repeats a vertex for every face that shares it and
// has points inside, and every contact searches all of a hull's points. A round hull of more than
// 48 corners keeps those furthest out in 96 evenly spread directions, which stays within 2.5 % of its
// size. Sets of up to four points, or too flat for a hull, stay as they are.
std::vector<Vec3> HullCorners(const std::vector<Vec3>& points);

}  // namespace engine
