// The forge of the level scene: the furnace with its fire and smoke, and the bucket that pours.
#pragma once

#include "engine/core/math.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {
class BucketController;
class FireplaceBehavior;
class Mug;
}  // namespace game

namespace content {

class GameAssets;

// Where the forge stands, in world units (y up). The default stands left of the basket, with the
// furnace's pit at x = -8 and the pour aimed at a mould mouth at (-12, 1.2, -5).
struct ForgeLayout {
  engine::Vec3 furnace{-8.0f, 0.0f, -5.0f};  // the furnace's foot, under the middle of its pit
  // Where the stream should land: the middle of the mould's mouth. The hanging point is placed so
  // that the tilted bucket's lip hangs lipAboveMouth above it.
  engine::Vec3 pourTarget{-12.0f, 1.2f, -5.0f};
  float lipAboveMouth = 1.0f;
  // The bucket's pitch while pouring; its lip faces -x at rest, towards the mould.
  float pourPitch = -45.0f;
  float fireInterval = 0.5f;  // seconds the fire keeps burning after the last melting tick
};

// What the level's stage controller and tests need of the forge.
struct ForgeProps {
  engine::SceneObject* furnace = nullptr;        // the hearth, always shown
  game::FireplaceBehavior* fireplace = nullptr;  // on the furnace's "Fire" child, inactive until melting
  game::BucketController* bucket = nullptr;      // on the bucket, beside its Mug
  game::Mug* mug = nullptr;
  engine::SceneObject* hangingPoint = nullptr;
};

inline constexpr float kBucketScale = 1.1f;

// Builds the forge under `parent` (an unscaled object) at the world positions of `layout`:
// "Furnace" (the hearth; its child "Fire" holds the FireplaceBehavior, the fire in the pit and
// the smoke over the chimney, and starts inactive), "Bucket" (resting in the pit, empty: its
// BucketController registers with the level's registry, its Mug holds the liquid body "Liquid",
// the lip "SpillPosition" and the shown-while-pouring "SpillRiver") and "BucketHangingPoint".
ForgeProps BuildForgeProps(engine::World& world, engine::SceneObject& parent, GameAssets& assets,
                           const ForgeLayout& layout = {});

}  // namespace content
