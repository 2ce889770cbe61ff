// Statuettes, pedestal, mould funnel and hammer, built from lathed profiles, extrusions and primitives.
#include "content/meshes/prize_meshes.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "content/meshes/mesh_assembly.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/profile_meshes.h"

namespace content {
namespace {

using engine::PrimitiveMeshes;
using engine::ProfileMeshes;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;

Quat AboutZ(float degrees) { return glm::angleAxis(degrees * kPi / 180.0f, Vec3(0, 0, 1)); }

// The low round base that every statuette stands on.
std::shared_ptr<engine::Mesh> Plinth(float radius, float height) {
  return ProfileMeshes::Lathe(
      {{0.0f, 0.0f}, {radius, 0.0f}, {radius, height * 0.6f}, {radius * 0.85f, height}, {0.0f, height}}, 32, 40.0f);
}

// A regular outline of `points` tips in the xy plane, alternating `outer` and `inner` radius.
std::vector<Vec2> Star(int points, float outer, float inner) {
  std::vector<Vec2> outline;
  for (int i = 0; i < 2 * points; ++i) {
    const float angle = kPi / 2.0f + static_cast<float>(i) * kPi / static_cast<float>(points);
    const float radius = i % 2 == 0 ? outer : inner;
    outline.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return outline;
}

// A cog: `teeth` square teeth around a wheel, in the xy plane, counter-clockwise.
std::vector<Vec2> Cog(int teeth, float outer, float inner) {
  std::vector<Vec2> outline;
  const float step = 2.0f * kPi / static_cast<float>(teeth);
  for (int i = 0; i < teeth; ++i) {
    const float a = static_cast<float>(i) * step;
    for (const auto& [fraction, radius] :
         {std::pair{0.0f, inner}, std::pair{0.15f, outer}, std::pair{0.5f, outer}, std::pair{0.65f, inner}}) {
      outline.push_back({radius * std::cos(a + fraction * step), radius * std::sin(a + fraction * step)});
    }
  }
  return outline;
}

std::shared_ptr<engine::Mesh> TrophyCup() {
  // Up the outside from the foot to the rim, then down the inside of the bowl to the axis.
  const auto cup = ProfileMeshes::Lathe({{0.0f, 0.12f},
                                         {0.1f, 0.12f},
                                         {0.06f, 0.3f},
                                         {0.06f, 0.55f},
                                         {0.12f, 0.62f},
                                         {0.28f, 0.8f},
                                         {0.33f, 1.05f},
                                         {0.34f, 1.3f},
                                         {0.3f, 1.3f},
                                         {0.29f, 1.06f},
                                         {0.24f, 0.86f},
                                         {0.0f, 0.76f}},
                                        32, 35.0f);
  const auto handle = PrimitiveMeshes::Capsule(0.035f, 0.42f, 10, 4);
  return MeshAssembly()
      .Add(*Plinth(0.3f, 0.12f), Vec3(0.0f))
      .Add(*cup, Vec3(0.0f))
      .Add(*handle, {-0.34f, 1.0f, 0.0f}, AboutZ(-20.0f))
      .Add(*handle, {0.34f, 1.0f, 0.0f}, AboutZ(20.0f))
      .Build("TrophyCup");
}

std::shared_ptr<engine::Mesh> StarOnColumn() {
  const auto column = ProfileMeshes::Lathe(
      {{0.0f, 0.14f}, {0.09f, 0.14f}, {0.06f, 0.25f}, {0.05f, 0.62f}, {0.09f, 0.68f}, {0.0f, 0.68f}}, 24, 40.0f);
  return MeshAssembly()
      .Add(*Plinth(0.3f, 0.14f), Vec3(0.0f))
      .Add(*column, Vec3(0.0f))
      .Add(*ProfileMeshes::Extrude(Star(5, 0.34f, 0.15f), 0.12f), {0.0f, 1.0f, 0.0f})
      .Build("StarOnColumn");
}

std::shared_ptr<engine::Mesh> Smith() {
  const auto limb = PrimitiveMeshes::Capsule(0.06f, 0.42f, 12, 4);
  return MeshAssembly()
      .Add(*Plinth(0.3f, 0.1f), Vec3(0.0f))
      .Add(*limb, {-0.08f, 0.31f, 0.0f})
      .Add(*limb, {0.08f, 0.31f, 0.0f})
      .Add(*PrimitiveMeshes::Capsule(0.15f, 0.5f, 16, 6), {0.0f, 0.72f, 0.0f})
      .Add(*PrimitiveMeshes::Sphere(0.12f, 16, 10), {0.0f, 1.08f, 0.0f})
      .Add(*limb, {-0.2f, 0.72f, 0.0f}, AboutZ(-15.0f))
      // The right arm raised, holding a small hammer over the head.
      .Add(*limb, {0.22f, 0.98f, 0.0f}, AboutZ(20.0f))
      .Add(*PrimitiveMeshes::Cylinder(0.02f, 0.3f, 8), {0.2f, 1.2f, 0.0f}, AboutZ(70.0f))
      .Add(*PrimitiveMeshes::Box({0.08f, 0.14f, 0.08f}), {0.07f, 1.25f, 0.0f}, AboutZ(70.0f))
      .Build("Smith");
}

std::shared_ptr<engine::Mesh> CogOnPlinth() {
  const auto hub = PrimitiveMeshes::Cylinder(0.06f, 0.16f, 16);
  return MeshAssembly()
      .Add(*Plinth(0.3f, 0.14f), Vec3(0.0f))
      .Add(*PrimitiveMeshes::Box({0.12f, 0.2f, 0.1f}), {0.0f, 0.22f, 0.0f})
      .Add(*ProfileMeshes::Extrude(Cog(10, 0.34f, 0.27f), 0.1f), {0.0f, 0.64f, 0.0f})
      .Add(*ProfileMeshes::Extrude(Star(6, 0.16f, 0.1f), 0.12f), {0.0f, 0.64f, 0.0f})
      .Add(*hub, {0.0f, 0.64f, 0.0f}, glm::angleAxis(kPi / 2.0f, Vec3(1, 0, 0)))
      .Add(*PrimitiveMeshes::Sphere(0.1f, 12, 8), {0.0f, 1.1f, 0.0f})
      .Build("Cog");
}

}  // namespace

std::vector<std::shared_ptr<engine::Mesh>> BuildStatuetteMeshes() {
  return {TrophyCup(), StarOnColumn(), Smith(), CogOnPlinth()};
}

std::shared_ptr<engine::Mesh> BuildPedestalMesh() {
  const float r = kPedestalRadius;
  const float h = kPedestalHeight;
  return ProfileMeshes::Lathe({{0.0f, 0.0f},
                               {r, 0.0f},
                               {r, h * 0.15f},
                               {r * 0.8f, h * 0.25f},
                               {r * 0.72f, h * 0.8f},
                               {r * 0.92f, h * 0.88f},
                               {r * 0.92f, h},
                               {0.0f, h}},
                              32, 40.0f);
}

std::shared_ptr<engine::Mesh> BuildFunnelMesh() {
  // Outside up to the wide mouth, then down the inside to the spout.
  return ProfileMeshes::Lathe({{0.12f, 0.0f}, {0.45f, kFunnelHeight}, {0.4f, kFunnelHeight}, {0.08f, 0.04f}}, 32,
                              30.0f);
}

std::shared_ptr<engine::Mesh> BuildHammerHandleMesh() {
  return MeshAssembly()
      .Add(*PrimitiveMeshes::Cylinder(0.06f, kHammerHandleLength, 16), {kHammerHandleLength / 2.0f, 0.0f, 0.0f},
           AboutZ(-90.0f))
      .Add(*PrimitiveMeshes::Sphere(0.08f, 12, 8), Vec3(0.0f))
      .Build("HammerHandle");
}

std::shared_ptr<engine::Mesh> BuildHammerHeadMesh() {
  const Vec3 size = kHammerHeadSize;
  const auto face = PrimitiveMeshes::Cylinder(size.x * 0.55f, 0.06f, 20);
  return MeshAssembly()
      .Add(*PrimitiveMeshes::Box(size), {kHammerHandleLength, 0.0f, 0.0f})
      .Add(*face, {kHammerHandleLength, size.y / 2.0f + 0.03f, 0.0f})
      .Add(*face, {kHammerHandleLength, -size.y / 2.0f - 0.03f, 0.0f})
      .Build("HammerHead");
}

}  // namespace content
