// Box, plane and quad from flat rectangles; sphere, cylinder and capsule revolved from profiles.
#include "engine/render/primitive_meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/mesh_writer.h"
#include "engine/render/profile_meshes.h"

namespace engine {
namespace {

// Points of a circular arc in the (radius, height) plane, from angle `from` to `to` (radians,
// measured from -y towards +radius), without the first point.
void AppendArc(std::vector<Vec2>& profile, const Vec2& centre, float radius, float from, float to, int steps) {
  for (int i = 1; i <= steps; ++i) {
    const float angle = from + (to - from) * static_cast<float>(i) / steps;
    // Angle 0 points to (0, -1), kPi / 2 to (1, 0) and kPi to (0, 1), so a growing angle climbs
    // the outside from bottom to top, the direction in which Lathe's normals face outwards.
    profile.push_back(centre + radius * Vec2(std::sin(angle), -std::cos(angle)));
  }
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::Box(const Vec3& size) {
  const Vec3 half = size * 0.5f;
  struct Face {
    Vec3 normal, u, v;
  };
  // u x v = normal for each face.
  const Face faces[] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
  MeshWriter writer;
  for (const Face& face : faces) {
    // The products work per component, so each edge keeps only the size along its own axis. For
    // size (2, 4, 6) the +x face gets u = (0, 0, -6), v = (0, 4, 0) and origin (1, -2, 3).
    const Vec3 u = face.u * half * 2.0f;
    const Vec3 v = face.v * half * 2.0f;
    const Vec3 origin = face.normal * half - u * 0.5f - v * 0.5f;
    writer.AddQuad(origin, u, v, face.normal);
  }
  return writer.Build("Box");
}

std::shared_ptr<Mesh> PrimitiveMeshes::Plane(float width, float depth, int subdivisions) {
  MeshWriter writer;
  const Vec3 u(width, 0.0f, 0.0f);
  // Depth runs towards -z so that u x v points along +y, the normal passed below.
  const Vec3 v(0.0f, 0.0f, -depth);
  writer.AddQuad(-(u + v) * 0.5f, u, v, Vec3(0, 1, 0), subdivisions, subdivisions);
  return writer.Build("Plane");
}

std::shared_ptr<Mesh> PrimitiveMeshes::Quad(float width, float height) {
  MeshWriter writer;
  const Vec3 u(width, 0.0f, 0.0f);
  const Vec3 v(0.0f, height, 0.0f);
  writer.AddQuad(-(u + v) * 0.5f, u, v, Vec3(0, 0, -1));
  return writer.Build("Quad");
}

std::shared_ptr<Mesh> PrimitiveMeshes::Sphere(float radius, int segments, int rings) {
  std::vector<Vec2> profile{{0.0f, -radius}};
  AppendArc(profile, Vec2(0.0f), radius, 0.0f, math::kPi, std::max(rings, 2));
  // sin(kPi) is not exactly 0 in float, and Lathe smooths the pole only when it lies on the axis.
  profile.back().x = 0.0f;
  auto mesh = ProfileMeshes::Lathe(profile, segments);
  mesh->SetName("Sphere");
  return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Cylinder(float radius, float height, int segments) {
  const float half = height * 0.5f;
  // The rims turn by 90 degrees, beyond Lathe's default crease of 50, so they stay sharp.
  auto mesh = ProfileMeshes::Lathe({{0.0f, -half}, {radius, -half}, {radius, half}, {0.0f, half}}, segments);
  mesh->SetName("Cylinder");
  return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Capsule(float radius, float height, int segments, int ringsPerCap) {
  // Half the straight wall's length: radius 0.5 and height 2 give 0.5, while height 0.8 is held at
  // 0 and leaves a sphere 1 high.
  const float straight = std::max(height * 0.5f - radius, 0.0f);
  const int steps = std::max(ringsPerCap, 1);
  std::vector<Vec2> profile{{0.0f, -straight - radius}};
  AppendArc(profile, Vec2(0.0f, -straight), radius, 0.0f, math::kPi * 0.5f, steps);
  // AppendArc omits its first point, so the wall's upper end is added here. Without a wall it
  // would nearly coincide with the lower arc's end, and that tiny segment's normal could break the
  // smoothing.
  if (straight > 0.0f) profile.push_back(Vec2(radius, straight));
  AppendArc(profile, Vec2(0.0f, straight), radius, math::kPi * 0.5f, math::kPi, steps);
  profile.back().x = 0.0f;
  auto mesh = ProfileMeshes::Lathe(profile, segments);
  mesh->SetName("Capsule");
  return mesh;
}

}  // namespace engine
