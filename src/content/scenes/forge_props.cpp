// Builds the forge: the hearth, its fire and smoke, and the bucket with its liquid, lip and stream.
#include "content/scenes/forge_props.h"

#include <memory>
#include <string>

#include "content/game_assets.h"
#include "content/meshes/forge_meshes.h"
#include "content/templates/forge_particle_templates.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitive_meshes.h"
#include "game/forge/bucket_controller.h"
#include "game/forge/fireplace_behavior.h"
#include "game/forge/mug.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

const Color kBrickColour{0.42f, 0.24f, 0.18f, 1.0f};
const Color kIronColour{0.34f, 0.34f, 0.37f, 1.0f};
const Color kLavaColour{1.0f, 0.45f, 0.1f, 1.0f};
const Color kLavaGlow{0.95f, 0.38f, 0.05f, 1.0f};
const Color kCoalGlow{0.45f, 0.08f, 0.02f, 1.0f};
const Color kMouthGlow{0.9f, 0.3f, 0.04f, 1.0f};
const Color kStoneColour{0.55f, 0.52f, 0.48f, 1.0f};

// At rest the bucket's forward axis points along +x, so its lip (on its -z side) faces -x.
constexpr float kBucketYaw = 90.0f;
// Where the bucket stands in the pit, above the furnace's foot.
constexpr float kBucketRestHeight = 0.6f;

engine::Material& AddModel(SceneObject& object, std::shared_ptr<const engine::Mesh> mesh, const Color& colour,
                           const Color& emission = Color::Black()) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::move(mesh));
  auto material = std::make_shared<engine::Material>("lit");
  material->SetColor(colour);
  material->SetEmissionColor(emission);
  engine::Material& kept = *material;
  renderer.SetSharedMaterial(std::move(material));
  return kept;
}

SceneObject& CreateLocal(engine::World& world, SceneObject& parent, const std::string& name, const Vec3& position,
                         const engine::Quat& rotation = engine::math::kIdentity) {
  SceneObject& object = world.CreateObject(name, &parent);
  object.transform().SetLocalPosition(position);
  object.transform().SetLocalRotation(rotation);
  return object;
}

engine::ParticleSystem& AddEffect(engine::World& world, SceneObject& parent, const engine::ObjectTemplate& effect,
                                  const Vec3& localPosition) {
  SceneObject& object = world.Instantiate(effect, &parent);
  object.transform().SetLocalPosition(localPosition);
  // The effects emit along +z: turned to rise.
  object.transform().SetLocalRotation(engine::math::Euler({-90.0f, 0.0f, 0.0f}));
  return *object.GetComponent<engine::ParticleSystem>();
}

game::FireplaceBehavior& BuildFurnace(engine::World& world, SceneObject& furnace, const ForgeLayout& layout) {
  using S = FurnaceMeshSize;
  furnace.transform().SetPosition(layout.furnace);
  AddModel(furnace, BuildFurnaceMesh(), kBrickColour);
  // The fire door in the front wall, glowing from the coals behind it, in an iron frame.
  const float mouthY = S::kPitFloor * 0.55f;
  const float front = S::kDepth / 2.0f;
  AddModel(CreateLocal(world, furnace, "MouthFrame", {0.0f, mouthY, front + 0.03f}),
           engine::PrimitiveMeshes::Box({0.95f, 0.42f, 0.06f}), kIronColour * 0.6f);
  AddModel(CreateLocal(world, furnace, "Mouth", {0.0f, mouthY - 0.02f, front + 0.065f}),
           engine::PrimitiveMeshes::Box({0.78f, 0.3f, 0.02f}), kLavaColour * 0.6f, kMouthGlow);
  // A darker course at the foot and a stone lintel over the door.
  AddModel(CreateLocal(world, furnace, "Footing", {0.0f, 0.04f, 0.0f}),
           engine::PrimitiveMeshes::Box({S::kWidth + 0.12f, 0.08f, S::kDepth + 0.12f}), kBrickColour * 0.7f);
  AddModel(CreateLocal(world, furnace, "Lintel", {0.0f, mouthY + 0.26f, front + 0.04f}),
           engine::PrimitiveMeshes::Box({1.1f, 0.1f, 0.08f}), kStoneColour);
  SceneObject& coals = CreateLocal(world, furnace, "Coals", {0.0f, S::kPitFloor + 0.03f, 0.0f});
  AddModel(coals, engine::PrimitiveMeshes::Box({S::kPit - 0.05f, 0.06f, S::kPit - 0.05f}), kIronColour * 0.5f,
           kCoalGlow);

  SceneObject& fire = CreateLocal(world, furnace, "Fire", Vec3(0.0f));
  auto& fireplace = fire.AddComponent<game::FireplaceBehavior>();
  fireplace.fireParticle = &AddEffect(world, fire, FireParticleTemplate(), {0.0f, S::kPitFloor + 0.06f, 0.0f});
  fireplace.smokeParticle =
      &AddEffect(world, fire, SmokeParticleTemplate(), {S::kChimneyX, S::kChimneyTop, S::kChimneyZ});
  fireplace.fireInterval = layout.fireInterval;
  // The level's stage controller lights the furnace for melting.
  fire.SetActive(false);
  return fireplace;
}

struct BucketParts {
  game::BucketController* controller = nullptr;
  game::Mug* mug = nullptr;
  SceneObject* hangingPoint = nullptr;
};

BucketParts BuildBucket(engine::World& world, SceneObject& forge, GameAssets& assets, const ForgeLayout& layout) {
  using S = BucketMeshSize;
  const engine::Quat restRotation = engine::math::Euler({0.0f, kBucketYaw, 0.0f});
  const engine::Quat pourRotation = engine::math::Euler({layout.pourPitch, kBucketYaw, 0.0f});
  const Vec3 lip{0.0f, S::kRimHeight, -S::kRimRadius};

  SceneObject& bucket = world.CreateObject("Bucket", &forge);
  bucket.transform().SetPosition(layout.furnace + Vec3(0.0f, kBucketRestHeight, 0.0f));
  bucket.transform().SetRotation(restRotation);
  bucket.transform().SetLocalScale(Vec3(kBucketScale));
  engine::Material& iron = AddModel(bucket, BuildBucketMesh(), kIronColour);
  iron.SetFloat(engine::Material::kMetallic, 0.7f);
  iron.SetFloat(engine::Material::kGlossiness, 0.4f);

  // Level in the world from the start, as the slosh would turn it.
  SceneObject& liquid = CreateLocal(world, bucket, "Liquid", {0.0f, 0.15f, 0.0f}, engine::math::Inverse(restRotation));
  AddModel(liquid, engine::PrimitiveMeshes::Cylinder(S::kLiquidRadius, 0.08f, 32), kLavaColour, kLavaGlow);
  // The lip faces out of the bucket, so the stream leaves it outwards and falls.
  SceneObject& spillPosition = CreateLocal(world, bucket, "SpillPosition", lip, engine::math::Euler({0, 180, 0}));

  // The hanging point puts the tilted bucket's lip right above the mould's mouth.
  const Vec3 lipAbove = layout.pourTarget + Vec3(0.0f, layout.lipAboveMouth, 0.0f);
  SceneObject& hanging = world.CreateObject("BucketHangingPoint", &forge);
  hanging.transform().SetPosition(lipAbove - pourRotation * (lip * kBucketScale));

  SceneObject& river = world.CreateObject("SpillRiver", &forge);
  river.transform().SetPosition(layout.pourTarget + Vec3(0.0f, layout.lipAboveMouth / 2.0f, 0.0f));
  AddModel(river, engine::PrimitiveMeshes::Cylinder(0.06f, layout.lipAboveMouth, 12), kLavaColour, kLavaGlow);
  river.SetActive(false);

  auto& mug = bucket.AddComponent<game::Mug>();
  mug.mLiquid = &liquid;
  mug.spillParticle = SpillStreamTemplate();
  mug.spillPosition = &spillPosition;
  mug.spillRiver = &river;

  auto& controller = bucket.AddComponent<game::BucketController>();
  controller.currentSingleScriptsContainer = &assets.currentSingleScriptsContainer;
  controller.mugController = &mug;
  controller.minRotationByX = 0.0f;
  controller.hangingTransform = &hanging;
  controller.maxRotationByX = layout.pourPitch;
  controller.liquidObject = &liquid;
  return {&controller, &mug, &hanging};
}

}  // namespace

ForgeProps BuildForgeProps(engine::World& world, SceneObject& parent, GameAssets& assets, const ForgeLayout& layout) {
  ForgeProps props;
  world.Build([&] {
    SceneObject& forge = world.CreateObject("Forge", &parent);
    // Positions below are world positions; the bucket's Mug reads its local rotation as its tilt.
    forge.transform().SetPosition(Vec3(0.0f));
    forge.transform().SetRotation(engine::math::kIdentity);
    SceneObject& furnace = world.CreateObject("Furnace", &forge);
    props.furnace = &furnace;
    props.fireplace = &BuildFurnace(world, furnace, layout);
    const BucketParts bucket = BuildBucket(world, forge, assets, layout);
    props.bucket = bucket.controller;
    props.mug = bucket.mug;
    props.hangingPoint = bucket.hangingPoint;
  });
  return props;
}

}  // namespace content
