// Procedural primitive meshes: box, plane, quad, uv sphere, cylinder and capsule.
//
// All are centred on the origin, with outward normals and triangles wound counter-clockwise seen
// from outside (see mesh.h). Round shapes stand along the y axis. Counts below the minimum are
// raised to it.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

class PrimitiveMeshes {
 public:
  // Flat faces, four vertices each, uv (0, 0) to (1, 1) per face.
  static std::shared_ptr<Mesh> Box(const Vec3& size = Vec3(1.0f));
  // In the xz plane facing +y; uv u along +x, v along -z.
  static std::shared_ptr<Mesh> Plane(float width = 1.0f, float depth = 1.0f, int subdivisions = 1);
  // In the xy plane facing -z, towards a camera that looks along +z; uv u along +x, v along +y.
  static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
  // At least 3 segments around and 2 rings from pole to pole.
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // Flat caps; height along y.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
  // Total height along y, hemispheres included; a height under 2 x radius gives a sphere.
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                       int ringsPerCap = 8);
};

}  // namespace engine
