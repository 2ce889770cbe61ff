// Item shapes: hammers, medals, saws, pans, coins, maces, ingots, forks, sporks and stones.
#include "content/meshes/item_meshes.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <glm/gtx/quaternion.hpp>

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

// Turns a part that stands along y so that it lies along x.
Quat LieAlongX() { return glm::angleAxis(-std::numbers::pi_v<float> / 2.0f, Vec3(0, 0, 1)); }
// Turns an outline drawn in xy and extruded along z so that it lies flat, thickness along y.
Quat LieFlat() { return glm::angleAxis(std::numbers::pi_v<float> / 2.0f, Vec3(1, 0, 0)); }

// The handle reaches from x = -0.34 to 0.22 and the head from 0.20 to 0.32, so the two overlap by
// 0.02 and no gap shows at the joint. The head is longest along z, across the handle.
std::shared_ptr<engine::Mesh> Hammer() {
  return MeshAssembly()
      .Add(*PrimitiveMeshes::Cylinder(0.035f, 0.56f, 16), {-0.06f, 0.0f, 0.0f}, LieAlongX())
      .Add(*PrimitiveMeshes::Box({0.12f, 0.1f, 0.3f}), {0.26f, 0.0f, 0.0f})
      .Build("Hummer");
}

// A disc with a raised face and a rim, `radius` wide and `thickness` high, lying flat.
std::shared_ptr<engine::Mesh> Disc(float radius, float thickness, int segments) {
  // The profile starts on the axis at y = 0, so the disc stands on its base instead of being
  // centred; callers lower it by half its thickness. With radius 0.16 the bevel begins at 0.144,
  // and the inner face lies at 0.85 of the thickness, just below the rim.
  const float rim = radius * 0.9f;
  return ProfileMeshes::Lathe({{0.0f, 0.0f},
                               {rim, 0.0f},
                               {radius, thickness * 0.2f},
                               {radius, thickness * 0.8f},
                               {rim, thickness},
                               {rim * 0.85f, thickness * 0.85f},
                               {0.0f, thickness * 0.85f}},
                              segments, 40.0f);
}

// Disc, loop and ribbon follow each other along x with small overlaps: the disc covers -0.08 to
// 0.24, the loop -0.13 to -0.07 and the ribbon -0.3 to -0.1. Moving one part means moving its
// neighbours, or the medal falls apart.
std::shared_ptr<engine::Mesh> Medal() {
  return MeshAssembly()
      .Add(*Disc(0.16f, 0.035f, 32), {0.08f, -0.0175f, 0.0f})
      .Add(*PrimitiveMeshes::Cylinder(0.03f, 0.03f, 12), {-0.1f, 0.0f, 0.0f})
      .Add(*PrimitiveMeshes::Box({0.2f, 0.01f, 0.09f}), {-0.2f, 0.0f, 0.0f})
      .Build("Medal");
}

std::shared_ptr<engine::Mesh> Handsaw() {
  // The blade tapers towards its tip; teeth along its lower edge.
  std::vector<Vec2> blade{{-0.1f, 0.06f}};
  constexpr int kTeeth = 18;
  for (int i = 0; i <= 2 * kTeeth; ++i) {
    // The 37 points run from x = -0.1 to 0.4. Even ones lie on the edge and odd ones 0.012 beyond
    // it, which gives 18 teeth and leaves both ends of the row on the plain edge.
    const float x = -0.1f + 0.5f * static_cast<float>(i) / (2 * kTeeth);
    // The edge rises from -0.06 at the grip to -0.03 at the tip, mirroring the upper edge's fall
    // from 0.06 to 0.03.
    const float edge = -0.06f + 0.03f * (x + 0.1f) / 0.5f;
    blade.push_back({x, i % 2 == 1 ? edge - 0.012f : edge});
  }
  blade.push_back({0.4f, 0.03f});
  // Listed top-left first, then along the teeth: reversed, so the outline runs counter-clockwise.
  std::vector<Vec2> outline(blade.rbegin(), blade.rend());
  // The grip ends at x = -0.1, where the blade begins, and is taller there (-0.07 to 0.075 against
  // -0.06 to 0.06), so it covers the blade's whole end.
  const std::vector<Vec2> grip{{-0.26f, -0.07f}, {-0.1f, -0.07f}, {-0.1f, 0.075f}, {-0.21f, 0.085f}, {-0.28f, 0.02f}};
  return MeshAssembly()
      .Add(*ProfileMeshes::Extrude(outline, 0.008f), {0.0f, 0.0f, 0.0f}, LieFlat())
      .Add(*ProfileMeshes::Extrude(grip, 0.04f), {0.0f, 0.0f, 0.0f}, LieFlat())
      .Build("Handsaw");
}

std::shared_ptr<engine::Mesh> Pan() {
  // Up the outside of the bowl, over the rim and down the inside.
  const auto bowl = ProfileMeshes::Lathe(
      {{0.0f, 0.0f}, {0.2f, 0.0f}, {0.25f, 0.1f}, {0.235f, 0.105f}, {0.19f, 0.018f}, {0.0f, 0.018f}}, 32, 40.0f);
  // The handle's inner end, at x = -0.11, stops inside the bowl's wall, which at the height of the
  // handle's axis lies between about -0.115 and -0.097. A longer handle would show inside the pan.
  return MeshAssembly()
      .Add(*bowl, {0.12f, -0.05f, 0.0f})
      .Add(*PrimitiveMeshes::Cylinder(0.025f, 0.3f, 12), {-0.26f, 0.02f, 0.0f}, LieAlongX())
      .Build("Pan");
}

std::shared_ptr<engine::Mesh> Coin() {
  return MeshAssembly().Add(*Disc(0.14f, 0.03f, 32), {0.0f, -0.015f, 0.0f}).Build("Coin");
}

std::shared_ptr<engine::Mesh> Mace() {
  // A cone with its base on the origin and its tip at y = 0.08, so the loop below can place it by
  // its base and turn it from +y.
  const auto spike = ProfileMeshes::Lathe({{0.0f, 0.0f}, {0.03f, 0.0f}, {0.0f, 0.08f}}, 10);
  const Vec3 head(0.25f, 0.0f, 0.0f);
  MeshAssembly mace;
  mace.Add(*PrimitiveMeshes::Cylinder(0.03f, 0.45f, 12), {-0.05f, 0.0f, 0.0f}, LieAlongX())
      .Add(*PrimitiveMeshes::Sphere(0.1f, 20, 12), head);
  // No spike points along -x, because the handle enters the head there.
  const Vec3 directions[] = {{1, 0, 0},  {0, 1, 0},          {0, -1, 0},          {0, 0, 1},
                             {0, 0, -1}, {0.6f, 0.6f, 0.5f}, {0.6f, -0.6f, -0.5f}};
  for (Vec3 direction : directions) {
    // The offset below needs a unit vector to mean a distance, and glm::rotation expects unit
    // vectors; the last two entries are about 0.985 long.
    direction = glm::normalize(direction);
    // At 0.085 from the centre the rim of the cone's base is about 0.09 away, inside the sphere of
    // 0.1, so the flat base stays hidden and 0.065 of the spike shows.
    mace.Add(*spike, head + direction * 0.085f, glm::rotation(Vec3(0, 1, 0), direction));
  }
  return mace.Build("Mace");
}

std::shared_ptr<engine::Mesh> GoldBar() {
  // The trapezoid cross-section of an ingot, extruded along its length.
  const auto ingot =
      ProfileMeshes::Extrude({{-0.08f, -0.035f}, {0.08f, -0.035f}, {0.055f, 0.035f}, {-0.055f, 0.035f}}, 0.3f);
  // The outline's y is already up, with the wide side at the bottom, so the bar only needs a
  // quarter turn about y to bring its length from z to x.
  return MeshAssembly()
      .Add(*ingot, {0.0f, 0.0f, 0.0f}, glm::angleAxis(std::numbers::pi_v<float> / 2.0f, Vec3(0, 1, 0)))
      .Build("Gold");
}

std::shared_ptr<engine::Mesh> Fork() {
  // The outline goes along the lower side of the handle, around the tines from low to high y, and
  // back along the upper side.
  std::vector<Vec2> outline{{-0.35f, -0.02f}, {0.0f, -0.022f}, {0.06f, -0.05f}};
  const float tineEdges[] = {-0.05f, -0.034f, -0.022f, -0.006f, 0.006f, 0.022f, 0.034f, 0.05f};
  for (int tine = 0; tine < 4; ++tine) {
    const float low = tineEdges[2 * tine];
    const float high = tineEdges[2 * tine + 1];
    // Only the gaps between tines have root points, at x = 0.1. The outer edges of the first and
    // last tine run straight from the shoulders at x = 0.06 to the tips.
    if (tine > 0) outline.push_back({0.1f, low});
    outline.push_back({0.22f, low});
    outline.push_back({0.22f, high});
    if (tine < 3) outline.push_back({0.1f, high});
  }
  outline.insert(outline.end(), {{0.06f, 0.05f}, {0.0f, 0.022f}, {-0.35f, 0.02f}});
  return MeshAssembly().Add(*ProfileMeshes::Extrude(outline, 0.02f), {0.05f, 0.0f, 0.0f}, LieFlat()).Build("Fork");
}

std::shared_ptr<engine::Mesh> Spork() {
  // A handle, a rounded bowl and three short tines at its tip.
  std::vector<Vec2> outline{{-0.3f, -0.018f}, {0.02f, -0.02f}};
  const Vec2 centre(0.12f, 0.0f);
  const Vec2 radii(0.1f, 0.07f);
  auto onBowl = [&](float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return centre + Vec2(std::cos(radians) * radii.x, std::sin(radians) * radii.y);
  };
  // Angles from 180 to 360 degrees lie below the axis, so this arc leads from the handle forward
  // to the tines; the second arc returns above the axis. The angle must keep growing, or the
  // outline would cross itself.
  for (float degrees = 205.0f; degrees <= 320.0f; degrees += 15.0f) outline.push_back(onBowl(degrees));
  const float tineEdges[] = {-0.045f, -0.025f, -0.01f, 0.01f, 0.025f, 0.045f};
  for (int tine = 0; tine < 3; ++tine) {
    const float low = tineEdges[2 * tine];
    const float high = tineEdges[2 * tine + 1];
    if (tine > 0) outline.push_back({0.2f, low});
    outline.push_back({0.25f, low});
    outline.push_back({0.25f, high});
    if (tine < 2) outline.push_back({0.2f, high});
  }
  for (float degrees = 40.0f; degrees <= 155.0f; degrees += 15.0f) outline.push_back(onBowl(degrees));
  outline.insert(outline.end(), {{0.02f, 0.02f}, {-0.3f, 0.018f}});
  return MeshAssembly().Add(*ProfileMeshes::Extrude(outline, 0.02f), {0.02f, 0.0f, 0.0f}, LieFlat()).Build("Spork");
}

std::shared_ptr<engine::Mesh> Stone() {
  // A lumpy rock: a sphere whose radius swells and dents with a few fixed waves.
  auto stone = PrimitiveMeshes::Sphere(0.15f, 16, 10);
  std::vector<Vec3> vertices = stone->vertices();
  for (Vec3& vertex : vertices) {
    // The displacement depends on direction alone, so vertices that share a position move together
    // and the surface stays closed. A vertex at the origin would have no direction.
    const Vec3 d = glm::normalize(vertex);
    const float lumps = 0.12f * std::sin(3.1f * d.x + 1.3f) * std::cos(2.7f * d.y - 0.4f) +
                        0.08f * std::sin(4.3f * d.z + 2.1f * d.x) + 0.05f * std::cos(5.9f * d.y + 3.3f * d.z);
    // The waves add up to at most 0.25 either way, so the radius factor stays between 0.75 and
    // 1.25 and the rock never turns inside out. The last factor then stretches it along x and
    // flattens it along y.
    vertex = d * 0.15f * (1.0f + lumps) * Vec3(1.25f, 0.75f, 1.0f);
  }
  stone->SetVertices(std::move(vertices));
  // The sphere's normals no longer fit the moved vertices, so this has to follow SetVertices.
  stone->RecalculateNormals();
  stone->SetName("Stone");
  return stone;
}

}  // namespace

std::shared_ptr<engine::Mesh> BuildItemMesh(game::ItemType itemType) {
  switch (itemType) {
    case game::ItemType::Hummer:
      return Hammer();
    case game::ItemType::Medal:
      return Medal();
    case game::ItemType::Handsaw:
      return Handsaw();
    case game::ItemType::Pan:
      return Pan();
    case game::ItemType::Coin:
      return Coin();
    case game::ItemType::Mace:
      return Mace();
    case game::ItemType::Gold:
      return GoldBar();
    case game::ItemType::Fork:
      return Fork();
    case game::ItemType::Spork:
      return Spork();
    case game::ItemType::Stone:
      return Stone();
  }
  // Reached only by a value that matches no case. Without a default label, compilers can warn when
  // a new item type has no case here.
  return Stone();
}

}  // namespace content
