// Builds the level scene: belt, stripes, end points, basket, floor and walls, viewpoints and the stage controller.
#include "content/scenes/first_level_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/game_assets.h"
#include "content/scenes/forge_props.h"
#include "content/scenes/prize_props.h"
#include "content/templates/item_template.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "game/camera/camera_positions.h"
#include "game/flow/level_manager.h"
#include "game/forge/fireplace_behavior.h"
#include "game/items/bucket_bounds_controller.h"
#include "game/items/conveyor_items_generator.h"
#include "game/items/end_point_script.h"
#include "game/items/missed_item_collector.h"
#include "game/items/pool_controller.h"
#include "game/items/stripes_end_point.h"
#include "game/prize/container_controller.h"
#include "game/prize/hummer_controller.h"
#include "game/throwing/draggable_shooter.h"
#include "game/throwing/goal_positions_controller.h"
#include "game/throwing/pointer_controller.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec3;
using Layout = FirstLevelLayout;

// Warm concrete and wood against cool blue-grey walls, so the metals and the fire stand out.
const engine::Color kFloorColour{0.47f, 0.42f, 0.36f, 1.0f};
const engine::Color kBeltColour{0.14f, 0.14f, 0.15f, 1.0f};
const engine::Color kBeltFrameColour{0.27f, 0.31f, 0.34f, 1.0f};
const engine::Color kRailColour{0.62f, 0.64f, 0.66f, 1.0f};
const engine::Color kStripeColour{0.93f, 0.72f, 0.24f, 1.0f};
const engine::Color kBasketColour{0.66f, 0.45f, 0.26f, 1.0f};
const engine::Color kWallColour{0.33f, 0.41f, 0.45f, 1.0f};
const engine::Color kWallBandColour{0.23f, 0.28f, 0.31f, 1.0f};
const engine::Color kPillarColour{0.45f, 0.27f, 0.2f, 1.0f};
const engine::Color kWindowColour{0.5f, 0.48f, 0.4f, 1.0f};
// Set as emission on top of kWindowColour, so the panes look lit whatever light falls on them.
const engine::Color kWindowGlow{0.34f, 0.3f, 0.2f, 1.0f};

// Callers give world coordinates even for children: BuildBasket adds its own bottom to every wall,
// although the parent already stands there. Passing an offset from the parent would put the object
// in the wrong place.
SceneObject& CreateAt(SceneObject* parent, engine::World& world, const std::string& name, const Vec3& position) {
  SceneObject& object = world.CreateObject(name, parent);
  object.transform().SetPosition(position);
  return object;
}

// Each call makes a new material, so WithPattern and AddGlow can change one object's shared
// material without touching another's. A metallic or glossiness of 0 is not written at all and
// leaves the material's own default in force.
void AddBoxModel(SceneObject& object, const Vec3& size, const engine::Color& colour, float metallic = 0.0f,
                 float glossiness = 0.0f) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(engine::PrimitiveMeshes::Box(size));
  auto material = std::make_shared<engine::Material>("lit");
  material->SetColor(colour);
  if (metallic > 0.0f) material->SetFloat(engine::Material::kMetallic, metallic);
  if (glossiness > 0.0f) material->SetFloat(engine::Material::kGlossiness, glossiness);
  renderer.SetSharedMaterial(std::move(material));
}

// Procedural detail over the surface of the object's model.
SceneObject& WithPattern(SceneObject& object, engine::SurfacePattern pattern, float repeatsPerUnit) {
  // The renderer is used unchecked, so the object must already have been through AddBoxModel. The
  // object is handed back so that calls can be nested.
  object.GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetPattern(pattern, repeatsPerUnit);
  return object;
}

// Drawn only: scenery that nothing collides with, so it changes no throw.
SceneObject& Scenery(engine::World& world, SceneObject& parent, const std::string& name, const Vec3& centre,
                     const Vec3& size, const engine::Color& colour, float metallic = 0.0f, float glossiness = 0.0f) {
  SceneObject& piece = CreateAt(&parent, world, name, centre);
  AddBoxModel(piece, size, colour, metallic, glossiness);
  return piece;
}

// Makes scenery give off light of its own, as a window or a lamp does.
void AddGlow(SceneObject& piece, const engine::Color& emission) {
  // Needs a piece that already has its model, as WithPattern does.
  piece.GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetEmissionColor(emission);
}

// A solid, unmoving block that is drawn.
SceneObject& StaticBlock(engine::World& world, SceneObject& parent, const std::string& name, const Vec3& centre,
                         const Vec3& size, const engine::Color& colour) {
  // Collider and model get the same size, so items rest exactly on the surface that is drawn.
  SceneObject& block = CreateAt(&parent, world, name, centre);
  block.AddComponent<engine::BoxCollider>(size);
  AddBoxModel(block, size, colour);
  return block;
}

// An invisible trigger volume.
SceneObject& TriggerVolume(engine::World& world, SceneObject& parent, const std::string& name, const Vec3& centre,
                           const Vec3& size) {
  // The volume does nothing by itself: the caller adds the component that reacts and, where
  // needed, narrows the layers that may set it off.
  SceneObject& volume = CreateAt(&parent, world, name, centre);
  volume.AddComponent<engine::BoxCollider>(size).SetIsTrigger(true);
  return volume;
}

// Carries what the level manager needs from the belt. The pointer does not own the generator,
// which belongs to its scene object.
struct Belt {
  game::ConveyorItemsGenerator* generator = nullptr;
};

// The belt runs along x from kBeltStart down to kBeltEnd, so the start must be the larger or the
// length turns negative. Pool and assets are kept by address in the components and have to outlive
// them.
Belt BuildBelt(engine::World& world, SceneObject& root, GameAssets& assets, game::PoolController& pool) {
  SceneObject& belt = CreateAt(&root, world, "Conveyor", Vec3(0.0f));
  const float length = Layout::kBeltStart - Layout::kBeltEnd;
  const float middle = (Layout::kBeltStart + Layout::kBeltEnd) / 2.0f;
  // The slab is 0.4 thick and its centre lies 0.2 below kBeltTop, which puts its upper face
  // exactly at that height.
  WithPattern(
      StaticBlock(world, belt, "Belt", {middle, Layout::kBeltTop - 0.2f, 0.0f}, {length, 0.4f, 2.0f}, kBeltColour),
      engine::SurfacePattern::Grain, 2.0f);
  // Fills the space from the floor at y = 0 to the slab's underside, so kBeltTop must exceed 0.4.
  // It is 0.15 narrower than the belt on each side.
  Scenery(world, belt, "BeltFrame", {middle, (Layout::kBeltTop - 0.4f) / 2.0f, 0.0f},
          {length, Layout::kBeltTop - 0.4f, 1.7f}, kBeltFrameColour);
  for (float side : {-1.0f, 1.0f}) {
    // Each rail covers 1.0 to 1.2 in z, touching the belt's edge, and stands 0.1 above its
    // surface. It is scenery, so it does not hold items back.
    Scenery(world, belt, "BeltRail", {middle, Layout::kBeltTop - 0.05f, side * 1.1f}, {length, 0.3f, 0.2f}, kRailColour,
            0.8f, 0.55f);
  }

  // Two stripes half a belt apart; each is put back at the start when it reaches the end.
  SceneObject& stripeSpawn = CreateAt(&belt, world, "StripeSpawnPoint", {Layout::kBeltStart, Layout::kBeltTop, 0.0f});
  std::vector<engine::Ref<SceneObject>> stripes;
  for (float x : {middle, Layout::kBeltStart}) {
    SceneObject& stripe = CreateAt(&belt, world, "Stripe", {x, Layout::kBeltTop, 0.0f});
    stripe.SetTag(std::string(game::StripesEndPoint::kStripeTag));
    // Kinematic, so gravity and collisions do not move the stripe, while its collider can still
    // set off the end point's trigger.
    stripe.AddComponent<engine::RigidBody>().SetIsKinematic(true);
    // Centred on the belt's surface, so 0.02 of the thickness shows above it and the two faces do
    // not flicker against each other.
    const Vec3 size{0.5f, 0.04f, 2.0f};
    stripe.AddComponent<engine::BoxCollider>(size);
    AddBoxModel(stripe, size, kStripeColour);
    stripes.emplace_back(&stripe);
  }
  // The volume reaches 0.3 to either side of kBeltEnd and a stripe 0.25 from its centre, so a
  // stripe first touches it with its centre 0.55 before the end.
  SceneObject& stripesEnd =
      TriggerVolume(world, belt, "StripesEndPoint", {Layout::kBeltEnd, Layout::kBeltTop, 0.0f}, {0.6f, 1.0f, 3.0f});
  auto& stripesEndPoint = stripesEnd.AddComponent<game::StripesEndPoint>();
  stripesEndPoint.currentLevelInfo = &assets.currentLevelInfo;
  stripesEndPoint.stripesObjList = stripes;
  stripesEndPoint.spawnPoint = &stripeSpawn;
  stripesEndPoint.allTimeObjectReference = &assets.allTimeObjectReference;

  // Items leave a little before the stripes loop, where the belt's end is out of sight.
  TriggerVolume(world, belt, "ItemsEndPoint", {Layout::kBeltEnd + 1.0f, Layout::kItemHeight, 0.0f}, {0.6f, 2.0f, 3.0f})
      .AddComponent<game::EndPointScript>();

  auto& generator = belt.AddComponent<game::ConveyorItemsGenerator>();
  // Counts down so that the point at kLastSpawnX is added last: the offsets are two spacings, one
  // and none. The line after the loop takes the last position from the back of the list and
  // depends on this order.
  for (int i = 2; i >= 0; --i) {
    const float x = Layout::kLastSpawnX + static_cast<float>(i) * Layout::kSpawnSpacing;
    generator.transforms.emplace_back(&CreateAt(&belt, world, "SpawnPoint", {x, Layout::kItemHeight, 0.0f}));
  }
  generator.lastPositionTransform = generator.transforms.back();
  generator.currentLevelInfo = &assets.currentLevelInfo;
  generator.poolController = &pool;
  return {&generator};
}

// Bottom is the centre of the inside floor and inner the size of the free space, so every wall is
// built outwards from them and thicker walls do not shrink the opening. The bottom must lie above
// y = 0.4, the top of the floor's catch volume, or items resting in the basket would be inside
// that volume.
void BuildBasket(engine::World& world, SceneObject& root, GameAssets& assets) {
  const Vec3 bottom = Layout::kBasketBottom;
  const Vec3 inner = Layout::kBasketInner;
  // Thick walls and a solid base: a falling item must not pass through them in one step.
  constexpr float wall = 0.3f;
  SceneObject& basket = CreateAt(&root, world, "Basket", bottom);
  // The base stands on the floor, so items resting inside stay clear of the floor's catch volume.
  StaticBlock(world, basket, "Base", {bottom.x, bottom.y / 2.0f, bottom.z},
              {inner.x + 2.0f * wall, bottom.y, inner.z + 2.0f * wall}, kBasketColour * 0.8f);
  const float wallY = bottom.y + inner.y / 2.0f;
  // Distance from the middle to a wall's centre. For an inner width of 3 it is 1.65; less half the
  // wall, 0.15, the inner face stands at 1.5, exactly half the inner width.
  const float halfX = (inner.x + wall) / 2.0f;
  const float halfZ = (inner.z + wall) / 2.0f;
  constexpr auto kWood = engine::SurfacePattern::Wood;
  constexpr float kWoodRepeats = 0.5f;
  WithPattern(StaticBlock(world, basket, "WallLeft", {bottom.x - halfX, wallY, bottom.z}, {wall, inner.y, inner.z},
                          kBasketColour),
              kWood, kWoodRepeats);
  WithPattern(StaticBlock(world, basket, "WallRight", {bottom.x + halfX, wallY, bottom.z}, {wall, inner.y, inner.z},
                          kBasketColour),
              kWood, kWoodRepeats);
  // Front and back walls are longer by two wall thicknesses and fill the corners, while the side
  // walls span only the inner depth; no two walls overlap.
  WithPattern(StaticBlock(world, basket, "WallBack", {bottom.x, wallY, bottom.z - halfZ},
                          {inner.x + 2.0f * wall, inner.y, wall}, kBasketColour),
              kWood, kWoodRepeats);
  WithPattern(StaticBlock(world, basket, "WallFront", {bottom.x, wallY, bottom.z + halfZ},
                          {inner.x + 2.0f * wall, inner.y, wall}, kBasketColour),
              kWood, kWoodRepeats);

  auto& bounds = basket.AddComponent<game::BucketBoundsController>();
  bounds.currentSingleScriptsContainer = &assets.currentSingleScriptsContainer;
  bounds.playerScore = &assets.currentPlayerScore;
  // The left pair of markers sits at the lower height and the right pair at the rim, so four
  // points are enough to span the whole inside in x, y and z. Giving them all one height would
  // leave the box flat.
  for (float sx : {-0.5f, 0.5f}) {
    for (float sz : {-0.5f, 0.5f}) {
      // From a little under the base's top, so an item lying flat on it counts, to the rim.
      const Vec3 corner{bottom.x + sx * inner.x, sx < 0 ? bottom.y - 0.2f : bottom.y + inner.y,
                        bottom.z + sz * inner.z};
      bounds.transforms.emplace_back(&CreateAt(&basket, world, "BoxMarker", corner));
    }
  }

  auto& goal = basket.AddComponent<game::GoalPositionsController>();
  // The goal is a world position of its own and is not derived from the basket, so moving the
  // basket means checking kGoal too.
  goal.mainGoalPosition = &CreateAt(&basket, world, "GoalPoint", Layout::kGoal);
  goal.currentSingleScriptsContainer = &assets.currentSingleScriptsContainer;
}

// Everything here is laid out from the floor's centre and size: x from -32 to 28, z from -26 to
// 14, with the upper face at y = 0, the height that the belt frame and the basket's base stand on.
void BuildFloor(engine::World& world, SceneObject& root) {
  const Vec3 size{60.0f, 1.0f, 40.0f};
  const Vec3 centre{-2.0f, -0.5f, -6.0f};
  WithPattern(StaticBlock(world, root, "Floor", centre, size, kFloorColour), engine::SurfacePattern::Grain, 0.5f);
  // The hall's back wall, high enough that no viewpoint sees past it.
  constexpr float wallZ = -11.5f;
  constexpr float wallHeight = 18.0f;
  WithPattern(
      Scenery(world, root, "BackWall", {centre.x, wallHeight / 2.0f, wallZ}, {size.x, wallHeight, 1.0f}, kWallColour),
      engine::SurfacePattern::Brick, 1.0f);
  // The wall is 1 thick, so its front face is at wallZ + 0.5. The band, the pillars and the
  // windows are offset from that face so that they stand out in front of it; changing the wall's
  // thickness means changing their offsets.
  Scenery(world, root, "WallBand", {centre.x, 1.0f, wallZ + 0.55f}, {size.x, 2.0f, 0.1f}, kWallBandColour);
  // Brick pillars along the wall, with tall windows between them that let in a warm daylight.
  for (float x = centre.x - size.x / 2.0f + 2.0f; x < centre.x + size.x / 2.0f; x += 6.0f) {
    Scenery(world, root, "Pillar", {x, wallHeight / 2.0f, wallZ + 0.7f}, {1.2f, wallHeight, 0.4f}, kPillarColour);
    AddGlow(Scenery(world, root, "Window", {x + 3.0f, 5.5f, wallZ + 0.52f}, {3.0f, 4.4f, 0.05f}, kWindowColour),
            kWindowGlow);
    // The sill's top is at 3.3, where the window's lower edge begins (5.5 less half of 4.4).
    Scenery(world, root, "WindowSill", {x + 3.0f, 3.2f, wallZ + 0.6f}, {3.4f, 0.2f, 0.25f}, kWallBandColour);
  }
  // Yellow safety lines on the floor along both sides of the belt, and a dark mat under the forge.
  for (float side : {-1.0f, 1.0f}) {
    // The strip's underside is at y = 0 and its top at 0.02, just enough to stay visible over the
    // floor. At 1.9 from the middle it is clear of the rails, which end at 1.2.
    Scenery(world, root, "SafetyLine", {centre.x, 0.01f, side * 1.9f}, {size.x, 0.02f, 0.18f}, kStripeColour * 0.85f);
  }
  // Covers x from -15.5 to -5.5, which takes in both the furnace and the mould. If either moves,
  // the mat has to follow.
  Scenery(world, root, "ForgeMat", {-10.5f, 0.01f, -5.0f}, {10.0f, 0.02f, 5.0f}, kFloorColour * 0.78f);
  // Missed throws only: the hammer, the mould and the prize on the floor are no concern of theirs.
  SceneObject& floorCatch =
      TriggerVolume(world, root, "FloorCatch", {centre.x, 0.2f, centre.z}, {size.x, 0.4f, size.z});
  floorCatch.GetComponent<engine::BoxCollider>()->SetTriggerLayers(engine::LayerBit(kItemBodyLayer));
  floorCatch.AddComponent<game::MissedItemCollector>();
  // Whatever falls past the floor's edge.
  SceneObject& belowFloor =
      TriggerVolume(world, root, "CatchBelowFloor", {centre.x, -8.0f, centre.z}, {400.0f, 2.0f, 400.0f});
  belowFloor.GetComponent<engine::BoxCollider>()->SetTriggerLayers(engine::LayerBit(kItemBodyLayer));
  // Nothing can come to rest here, since an item is still falling when it arrives, so there is no
  // settling time to wait for.
  belowFloor.AddComponent<game::MissedItemCollector>().restTime = 0.0f;
}

// Only the marker's position and rotation matter; it has no model. The two points must differ, as
// the view direction is their difference, and a view straight up or down would leave the roll
// undefined.
SceneObject& Viewpoint(engine::World& world, SceneObject& parent, const std::string& name, const Vec3& position,
                       const Vec3& lookAt) {
  SceneObject& marker = CreateAt(&parent, world, name, position);
  marker.transform().SetRotation(engine::math::LookRotation(lookAt - position));
  return marker;
}

// Gives each camera state one marker, found through the state stored beside it. A new state needs
// an entry here. The prize props must exist first, because the last view is placed relative to the
// statuette.
void BuildViewpoints(engine::World& world, SceneObject& root, GameAssets& assets, const PrizeProps& prize) {
  SceneObject& viewpoints = CreateAt(&root, world, "CameraPositions", Vec3(0.0f));
  auto& positions = viewpoints.AddComponent<game::CameraPositions>();
  positions.currentSingleScriptsContainer = &assets.currentSingleScriptsContainer;
  using State = game::CameraPositionState;
  // Creates the marker and registers it in one step, so no viewpoint can exist without its state.
  const auto add = [&](State state, const std::string& name, const Vec3& position, const Vec3& lookAt) {
    positions.cameraPositions.push_back({state, &Viewpoint(world, viewpoints, name, position, lookAt)});
  };
  add(State::Collect, "Collect", {-1.0f, 13.0f, 8.0f}, {-1.0f, 0.0f, -4.0f});
  // The forge (furnace at x -8) and the mould (x -13) stand beyond the basket, along -x.
  add(State::Melt, "Melt", {-7.6f, 6.0f, 4.0f}, {-7.6f, 1.0f, -5.0f});
  add(State::Casting, "Casting", {-11.8f, 6.5f, 5.0f}, {-11.8f, 2.2f, -5.0f});
  add(State::Opening, "Opening", {-13.0f, 3.6f, 4.5f}, {-13.5f, 1.8f, -5.0f});
  // The other views use fixed coordinates, but this one follows the statuette if the pedestal
  // moves. The camera stands 3 in front and looks down slightly, from 1.2 to 0.85 above the base.
  const Vec3 statuette = prize.statuetteBase;
  // Close enough that the statuette fills the screen below the star panel along the top.
  add(State::OscarView, "OscarView", statuette + Vec3(0.0f, 1.2f, 3.0f), statuette + Vec3(0.0f, 0.85f, 0.0f));
}

}  // namespace

// The order follows what each part needs: the pool comes before the belt, whose generator uses it;
// the prize comes before the forge, which pours into its mould, and before the viewpoints; the
// level manager comes last, when every part it refers to exists. Components keep addresses inside
// assets, so assets must outlive the world's use of them.
void BuildFirstLevelScene(engine::World& world, GameAssets& assets) {
  SceneObject& root = world.CreateObject("FirstLevel");

  SceneObject& poolObject = CreateAt(&root, world, "ItemPool", Vec3(0.0f));
  auto& pool = poolObject.AddComponent<game::PoolController>();
  pool.metalItemsContainer = &assets.metalItemsContainer;
  pool.currentLevelInfo = &assets.currentLevelInfo;
  pool.currentPlayerScore = &assets.currentPlayerScore;
  // The pool gets its templates before the belt's generator is given the pool.
  pool.templates = ItemTemplates(assets);

  const Belt belt = BuildBelt(world, root, assets, pool);
  BuildBasket(world, root, assets);
  BuildFloor(world, root);
  const PrizeProps prize = BuildPrizeProps(world, root, assets);
  ForgeLayout forgeLayout;
  forgeLayout.pourTarget = prize.mouldMouth;  // the bucket pours into the mould's funnel
  const ForgeProps forge = BuildForgeProps(world, root, assets, forgeLayout);
  BuildViewpoints(world, root, assets, prize);

  SceneObject& input = CreateAt(&root, world, "PlayAreaInput", Vec3(0.0f));
  // Shooter and pointer share one object, and the shooter is added first because the pointer
  // controller is given its address.
  auto& shooter = input.AddComponent<game::DraggableShooter>();
  shooter.draggableEventsContainer = &assets.draggableEventsContainer;
  shooter.allTimeObjectReference = &assets.allTimeObjectReference;
  auto& pointer = input.AddComponent<game::PointerController>();
  pointer.draggableShooter = &shooter;
  pointer.allTimeObjectReference = &assets.allTimeObjectReference;

  // The manager sits on the root and is joined here to the parts built above. Its fields are
  // filled only after it has been added, so it cannot count on them while it is being constructed;
  // a new stage has to be built before this point and linked here as well.
  auto& level = root.AddComponent<game::LevelManager>();
  level.conveyorItemsGenerator = belt.generator;
  level.poolController = &pool;
  level.fireplaceBehavior = forge.fireplace;
  level.hummerController = prize.hummerController;
  level.containerController = prize.containerController;
  level.currentSingleScriptsContainer = &assets.currentSingleScriptsContainer;
  level.allTimeObjectReference = &assets.allTimeObjectReference;
  level.currentLevelInfo = &assets.currentLevelInfo;
  level.currentPlayerScore = &assets.currentPlayerScore;
}

}  // namespace content
