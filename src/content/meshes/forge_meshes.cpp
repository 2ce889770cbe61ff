// The furnace and the bucket, built from boxes, a lathed crucible and cylinders.
#include "content/meshes/forge_meshes.h"

#include "content/meshes/mesh_assembly.h"
#include "engine/core/math.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/profile_meshes.h"

namespace content {

using engine::PrimitiveMeshes;
using engine::Vec3;

// A floor slab with four walls around a square pit, then the chimney. The pit must be narrower
// than both width and depth, and its floor lower than the height, or wall sizes drop to zero or
// below.
std::shared_ptr<engine::Mesh> BuildFurnaceMesh() {
  using S = FurnaceMeshSize;
  const float wallX = (S::kWidth - S::kPit) / 2.0f;
  const float wallZ = (S::kDepth - S::kPit) / 2.0f;
  const float wallHeight = S::kHeight - S::kPitFloor;
  const float wallY = S::kPitFloor + wallHeight / 2.0f;
  // Centre of a side wall: half the pit plus half the wall. With a width of 3 and a pit of 2, the
  // wall is 0.5 thick and centred at 1.25, so it spans 1.0 to 1.5, flush with the outside.
  const float sideX = (S::kPit + wallX) / 2.0f;
  const float sideZ = (S::kPit + wallZ) / 2.0f;
  const float chimneyHeight = S::kChimneyTop - S::kHeight;
  // The X walls run the full depth and the Z walls only the pit's width, so they meet at the
  // corners without overlapping. The chimney stands on the top face, and its wider collar, 0.15
  // tall, is centred 0.075 below the chimney top so that both end level.
  return MeshAssembly()
      .Add(*PrimitiveMeshes::Box({S::kWidth, S::kPitFloor, S::kDepth}), {0.0f, S::kPitFloor / 2.0f, 0.0f})
      .Add(*PrimitiveMeshes::Box({wallX, wallHeight, S::kDepth}), {-sideX, wallY, 0.0f})
      .Add(*PrimitiveMeshes::Box({wallX, wallHeight, S::kDepth}), {sideX, wallY, 0.0f})
      .Add(*PrimitiveMeshes::Box({S::kPit, wallHeight, wallZ}), {0.0f, wallY, -sideZ})
      .Add(*PrimitiveMeshes::Box({S::kPit, wallHeight, wallZ}), {0.0f, wallY, sideZ})
      .Add(*PrimitiveMeshes::Cylinder(S::kChimneyRadius, chimneyHeight, 20),
           {S::kChimneyX, S::kHeight + chimneyHeight / 2.0f, S::kChimneyZ})
      .Add(*PrimitiveMeshes::Cylinder(S::kChimneyRadius + 0.06f, 0.15f, 20),
           {S::kChimneyX, S::kChimneyTop - 0.075f, S::kChimneyZ})
      .Build("Furnace");
}

std::shared_ptr<engine::Mesh> BuildBucketMesh() {
  using S = BucketMeshSize;
  // Up the outside, over the rim, down the inside and across the floor to the axis.
  const auto crucible = engine::ProfileMeshes::Lathe({{0.0f, 0.0f},
                                                      {0.45f, 0.0f},
                                                      {S::kRimRadius, S::kRimHeight},
                                                      {S::kInnerRim, S::kRimHeight + 0.02f},
                                                      {0.44f, S::kInnerBottom},
                                                      {0.0f, S::kInnerBottom}},
                                                     32, 40.0f);
  // Cylinders stand upright along Y, as the chimney does; a quarter turn about Z lays the lugs
  // along X, pointing out of the sides.
  const engine::Quat alongX = engine::math::AngleAxis(90.0f, {0, 0, 1});
  const auto lug = PrimitiveMeshes::Cylinder(0.07f, 0.16f, 12);
  const float lugHeight = S::kRimHeight * 0.8f;
  // The outer wall widens in a straight line from 0.45 at the base to the rim, so this is its
  // radius at 80% of the height, plus 0.06. With half a lug being 0.08 long, the inner end sits
  // 0.02 inside that radius and leaves no gap. The 0.45 must match the profile above, and the 0.8
  // must match lugHeight.
  const float lugX = 0.45f + (S::kRimRadius - 0.45f) * 0.8f + 0.06f;
  return MeshAssembly()
      .Add(*crucible, Vec3(0.0f))
      .Add(*lug, {-lugX, lugHeight, 0.0f}, alongX)
      .Add(*lug, {lugX, lugHeight, 0.0f}, alongX)
      .Build("Bucket");
}

}  // namespace content
