// The forge's meshes: the furnace with its chimney, and the pouring bucket.
#pragma once

#include <memory>

#include "engine/render/mesh.h"

namespace content {

// Sizes of the furnace, in its own units (y up, centred on x and z, standing on y = 0).
struct FurnaceMeshSize {
  static constexpr float kWidth = 2.2f;   // along x
  static constexpr float kDepth = 2.0f;   // along z
  static constexpr float kHeight = 1.1f;  // the hearth's top
  static constexpr float kPit = 1.2f;     // the square fire pit open at the top, down to kPitFloor
  static constexpr float kPitFloor = 0.45f;
  static constexpr float kChimneyRadius = 0.28f;
  static constexpr float kChimneyTop = 3.6f;
  // The chimney stands at the back-left corner of the hearth.
  static constexpr float kChimneyX = -0.75f;
  static constexpr float kChimneyZ = -0.7f;
};

// A brick hearth with a square pit open at the top and a round chimney at its back-left corner.
std::shared_ptr<engine::Mesh> BuildFurnaceMesh();

// Sizes of the bucket, in its own units (y up, standing on its base at the origin).
struct BucketMeshSize {
  static constexpr float kRimHeight = 0.72f;
  static constexpr float kRimRadius = 0.58f;     // outside, at the rim
  static constexpr float kInnerRim = 0.52f;      // inside, at the rim
  static constexpr float kInnerBottom = 0.12f;   // height of the inside floor
  static constexpr float kLiquidRadius = 0.55f;  // the liquid body at scale 1 (drawn at 0.75 to 0.9)
};

// A tapered crucible, open at the top, with a lug on each side (along x) for its hanger.
std::shared_ptr<engine::Mesh> BuildBucketMesh();

}  // namespace content
