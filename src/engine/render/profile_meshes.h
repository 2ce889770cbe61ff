// Meshes made from 2D outlines: a profile revolved about the y axis (lathe) and an extruded outline.
//
// Both give outward normals and counter-clockwise winding seen from outside (see mesh.h), so
// content can build item shapes (coins, pans, hammer heads, forks) from a few points.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

class ProfileMeshes {
 public:
  // Revolves `profile`, points (radius, height) with radius >= 0, about the y axis in `segments`
  // steps (at least 3). Walk the profile counter-clockwise around the solid's cross-section in the
  // (radius, height) half-plane: up its outside, as from the bottom pole to the top pole. A
  // profile that starts and ends on the axis (radius 0) gives a closed solid; otherwise the ends
  // stay open. Where neighbouring profile segments meet at less than `creaseDegrees`, the normal
  // is shared (smooth); at larger angles the edge stays sharp. uv: u around, v along the profile.
  static std::shared_ptr<Mesh> Lathe(const std::vector<Vec2>& profile, int segments = 24, float creaseDegrees = 50.0f);

  // Extrudes a simple polygon (no self-crossings; either winding) in the xy plane along z, from
  // -depth / 2 to +depth / 2, with flat caps and flat side walls. Concave outlines are fine.
  // uv: the caps map the outline's bounding box to (0, 0)-(1, 1); the walls run u along the
  // outline and v along z. An outline of fewer than 3 points, or one whose edges cross, gives an
  // empty mesh.
  static std::shared_ptr<Mesh> Extrude(const std::vector<Vec2>& outline, float depth);

  // Triangulates a simple counter-clockwise polygon by ear clipping; indices into `polygon`,
  // counter-clockwise triangles. Empty when edges cross or the polygon is degenerate.
  static std::vector<std::uint32_t> Triangulate(const std::vector<Vec2>& polygon);
};

}  // namespace engine
