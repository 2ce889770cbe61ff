// Building the mould with its pieces, the hammer with its poses, the pedestal and the statuettes.
#include "content/scenes/prize_props.h"

#include <memory>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "content/game_assets.h"
#include "content/meshes/mesh_assembly.h"
#include "content/meshes/prize_meshes.h"
#include "content/templates/statuette_template.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "game/prize/container_controller.h"
#include "game/prize/container_part.h"
#include "game/prize/hummer_color_controller.h"
#include "game/prize/hummer_controller.h"
#include "game/prize/oscar_controller.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

// The mould: walls around the pedestal and the tallest statuette, in two courses, and a lid.
constexpr float kInnerHalfWidth = 0.65f;
// Headroom of 0.15 is left between the top of the statuette on its pedestal and the underside of
// the lid, less nothing for the gap, which kLidTop adds on top.
constexpr float kInnerHeight = kPedestalHeight + kStatuetteHeight + 0.15f;
constexpr float kWall = 0.15f;
constexpr float kGap = 0.01f;  // between pieces, so freed bodies do not start overlapping
// Two courses and the one gap between them add up to exactly kInnerHeight, so a change to kGap is
// taken out of the walls and leaves the lid's seat where it was.
constexpr float kCourseHeight = (kInnerHeight - kGap) / 2.0f;
// Measured from the floor: the lid's underside hangs one kGap above the upper course, and its own
// thickness is kWall.
constexpr float kLidTop = kInnerHeight + kGap + kWall;
// The break pushes from here, a little above the floor, so the pieces fly out and up.
constexpr float kExplosionHeight = 1.3f;
constexpr float kPieceMass = 2.0f;
// The lid's halves leave before the camera reaches the statuette, wherever they came down.
constexpr float kLidVanishPause = 1.0f;
constexpr float kHammerMass = 4.0f;

const Color kClay{0.58f, 0.43f, 0.3f, 1.0f};
const Color kClayDark{0.47f, 0.34f, 0.24f, 1.0f};
const Color kStone{0.62f, 0.6f, 0.57f, 1.0f};
const Color kWood{0.5f, 0.33f, 0.18f, 1.0f};
const Color kSteel{0.55f, 0.57f, 0.6f, 1.0f};

// Each call makes a new material, so recolouring one object leaves the others alone. The hammer
// head depends on this, because its colour is changed apart from the handle's.
std::shared_ptr<engine::Material> LitMaterial(const Color& colour) {
  auto material = std::make_shared<engine::Material>("lit");
  material->SetColor(colour);
  return material;
}

// The position is in world space, whatever the parent's own position. The mould's pieces rely on
// it: their parent sits kExplosionHeight above the floor, yet they are placed from the floor.
SceneObject& CreateAt(engine::World& world, SceneObject& parent, const std::string& name, const Vec3& position) {
  SceneObject& object = world.CreateObject(name, &parent);
  object.transform().SetPosition(position);
  return object;
}

// Both pointers are taken by value and moved on to the renderer. A caller that wants to go on
// changing the material passes a copy of its pointer and keeps its own, as BuildHammer does for
// the head.
void AddModel(SceneObject& object, std::shared_ptr<const engine::Mesh> mesh,
              std::shared_ptr<engine::Material> material) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::move(mesh));
  renderer.SetSharedMaterial(std::move(material));
}

// A kinematic piece of the mould that the break sets free.
game::ContainerPart& MouldPiece(engine::World& world, SceneObject& mould, const std::string& name, const Vec3& centre,
                                const Vec3& size, const Color& colour) {
  // The collider and the box mesh get the same size and both stay centred on the object, so what
  // is seen is what collides.
  SceneObject& piece = CreateAt(world, mould, name, centre);
  piece.AddComponent<engine::BoxCollider>(size);
  auto& body = piece.AddComponent<engine::RigidBody>();
  body.SetMass(kPieceMass);
  // Kinematic until the break, so that gravity and contacts do not pull the standing mould apart.
  body.SetIsKinematic(true);
  AddModel(piece, engine::PrimitiveMeshes::Box(size), LitMaterial(colour));
  return piece.AddComponent<game::ContainerPart>();
}

// Builds the walls, then the lid, and writes the world centre of the funnel's opening to mouth.
// The returned controller lists the pieces in the order they are made, and the mould is switched
// off last.
game::ContainerController& BuildMould(engine::World& world, SceneObject& root, const Vec3& floor, Vec3& mouth) {
  // The mould object itself marks the point that the break pushes from, so moving it changes how
  // the pieces fly but not where they stand.
  SceneObject& mould = CreateAt(world, root, "Mould", floor + Vec3(0.0f, kExplosionHeight, 0.0f));
  auto& container = mould.AddComponent<game::ContainerController>();
  const float outer = kInnerHalfWidth + kWall;
  // The middle of a wall's thickness: 0.65 + 0.15 / 2 = 0.725, which puts the inner face at 0.65
  // and the outer face at 0.8.
  const float wallOffset = kInnerHalfWidth + kWall / 2.0f;
  // Two courses of four walls make eight pieces, and the two lid halves below bring them to
  // kMouldPieceCount. Adding or removing a piece here means changing that constant too.
  for (int course = 0; course < 2; ++course) {
    const float y = floor.y + kCourseHeight / 2.0f + static_cast<float>(course) * (kCourseHeight + kGap);
    const std::string suffix = course == 0 ? "Low" : "High";
    const Color colour = course == 0 ? kClayDark : kClay;
    // Front and back span the corners; the sides fit between them.
    const Vec3 across{2.0f * outer, kCourseHeight, kWall};
    // Shortened by one kGap at each end: a side wall reaches z = 0.64 while the front wall's inner
    // face is at 0.65.
    const Vec3 side{kWall, kCourseHeight, 2.0f * (kInnerHalfWidth - kGap)};
    container.containerParts.emplace_back(
        &MouldPiece(world, mould, "Front" + suffix, floor + Vec3(0.0f, y, wallOffset), across, colour));
    container.containerParts.emplace_back(
        &MouldPiece(world, mould, "Back" + suffix, floor + Vec3(0.0f, y, -wallOffset), across, colour));
    container.containerParts.emplace_back(
        &MouldPiece(world, mould, "Left" + suffix, floor + Vec3(-wallOffset, y, 0.0f), side, colour));
    container.containerParts.emplace_back(
        &MouldPiece(world, mould, "Right" + suffix, floor + Vec3(wallOffset, y, 0.0f), side, colour));
  }

  // The lid is two halves, left and right of the middle, so that the break throws them sideways
  // clear of the statuette rather than straight up and back down onto it, and they vanish early.
  // The left half carries the funnel that the bucket pours into.
  const Vec3 halfSize{outer - kGap / 2.0f, kWall, 2.0f * outer};
  const float lidY = kLidTop - kWall / 2.0f;
  // With outer = 0.8 each half is 0.795 wide and centred at x = -0.4025 or 0.4025. The left one
  // therefore spans -0.8 to -0.005, flush with the walls outside and one kGap from its twin in the
  // middle.
  for (float side : {-1.0f, 1.0f}) {
    const float halfX = side * (outer + kGap / 2.0f) / 2.0f;
    const bool withFunnel = side < 0.0f;
    SceneObject& half = CreateAt(world, mould, withFunnel ? "LidLeft" : "LidRight", floor + Vec3(halfX, lidY, 0.0f));
    half.AddComponent<engine::BoxCollider>(halfSize);
    // The slab and the funnel are merged into one mesh, so a half needs a single renderer and the
    // funnel flies off with the left half.
    MeshAssembly model;
    model.Add(*engine::PrimitiveMeshes::Box(halfSize), Vec3(0.0f));
    if (withFunnel) {
      // In the half's own space. Taking -halfX undoes the half's offset, so the funnel stands over
      // the middle of the mould and overhangs the right half; kWall / 2 lifts it to the slab's
      // top.
      const Vec3 funnelCentre{-halfX, kWall / 2.0f, 0.0f};
      // A second box on the same object covers the funnel as a solid block. Its centre is half a
      // funnel height above the point where the mesh is added.
      half.AddComponent<engine::BoxCollider>(Vec3(0.8f, kFunnelHeight, 0.8f))
          .SetCenter(funnelCentre + Vec3(0.0f, kFunnelHeight / 2.0f, 0.0f));
      model.Add(*BuildFunnelMesh(), funnelCentre);
    }
    auto& body = half.AddComponent<engine::RigidBody>();
    body.SetMass(kPieceMass);
    body.SetIsKinematic(true);
    AddModel(half, model.Build(withFunnel ? "MouldLidWithFunnel" : "MouldLid"), LitMaterial(kClay));
    auto& part = half.AddComponent<game::ContainerPart>();
    // Set for the lid's halves alone; the wall pieces keep the default of ContainerPart.
    part.vanishPause = kLidVanishPause;
    container.containerParts.emplace_back(&part);
  }
  mouth = floor + Vec3(0.0f, kLidTop + kFunnelHeight, 0.0f);

  // Switched off only once every piece is attached, and the pieces are its children, so showing
  // the mould is one call on this object.
  mould.SetActive(false);
  return container;
}

// A child of the root and not of the mould, so it has its own active state and can be shown when
// the mould breaks.
SceneObject& BuildPedestal(engine::World& world, SceneObject& root, const Vec3& floor) {
  SceneObject& pedestal = CreateAt(world, root, "Pedestal", floor);
  // A box stands in for the round pedestal. At 0.92 of the diameter its faces lie a little inside
  // the round edge, while its corners reach outside it.
  const float width = 2.0f * kPedestalRadius * 0.92f;
  pedestal.AddComponent<engine::BoxCollider>(Vec3(width, kPedestalHeight, width))
      .SetCenter({0.0f, kPedestalHeight / 2.0f, 0.0f});
  AddModel(pedestal, BuildPedestalMesh(), LitMaterial(kStone));
  pedestal.SetActive(false);
  return pedestal;
}

// An empty marker whose position is where the grip goes and whose rotation turns the handle, which
// runs along the hammer's local +x.
SceneObject& Pose(engine::World& world, SceneObject& root, const std::string& name, const Vec3& grip,
                  const engine::Quat& rotation) {
  SceneObject& marker = CreateAt(world, root, name, grip);
  marker.transform().SetRotation(rotation);
  return marker;
}

// The hammer's origin is the grip, so the poses turn it about the hand's end of the handle. Three
// marker objects hold the poses, and the controller gets pointers to them.
game::HummerController& BuildHammer(engine::World& world, SceneObject& root, GameAssets& assets,
                                    const PrizeLayout& layout) {
  const Vec3 up{0.0f, 1.0f, 0.0f};
  const Vec3 along{0.0f, 0.0f, 1.0f};
  SceneObject& rest =
      Pose(world, root, "HammerRestPose", layout.hammerRestGrip, engine::math::AngleAxis(layout.hammerRestYaw, up));
  // Turning +x by 100 degrees about z gives about (-0.17, 0.98), so the handle points up and leans
  // slightly away from the mould.
  SceneObject& raised = Pose(world, root, "HammerRaisedPose", layout.hammerRaisedGrip,
                             engine::math::AngleAxis(layout.hammerRaisedPitch, along));
  SceneObject& striking = Pose(world, root, "HammerStrikePose", layout.hammerStrikeGrip, engine::math::kIdentity);

  SceneObject& hammer = CreateAt(world, root, "Hammer", layout.hammerRestGrip);
  // The box runs from the grip at x = 0 to the head at x = kHammerHandleLength. It and the head's
  // box belong to the one rigid body on this object.
  hammer.AddComponent<engine::BoxCollider>(Vec3(kHammerHandleLength, 0.12f, 0.12f))
      .SetCenter({kHammerHandleLength / 2.0f, 0.0f, 0.0f});
  hammer.AddComponent<engine::BoxCollider>(kHammerHeadSize + Vec3(0.0f, 0.12f, 0.0f))
      .SetCenter({kHammerHandleLength, 0.0f, 0.0f});
  auto& body = hammer.AddComponent<engine::RigidBody>();
  body.SetMass(kHammerMass);
  body.SetIsKinematic(true);

  AddModel(world.CreateObject("Handle", &hammer), BuildHammerHandleMesh(), LitMaterial(kWood));
  SceneObject& head = world.CreateObject("Head", &hammer);
  auto headMaterial = LitMaterial(kSteel);
  headMaterial->SetFloat(engine::Material::kMetallic, 0.9f);
  headMaterial->SetFloat(engine::Material::kGlossiness, 0.55f);
  // The pointer is copied here because the colour controller below takes the same material; a
  // colour set on it then shows on the head.
  AddModel(head, BuildHammerHeadMesh(), headMaterial);
  auto& colour = hammer.AddComponent<game::HummerColorController>();
  colour.colors = {kSteel, Color(0.72f, 0.45f, 0.2f, 1.0f), Color(0.7f, 0.16f, 0.12f, 1.0f),
                   Color(0.18f, 0.32f, 0.62f, 1.0f)};
  colour.material = std::move(headMaterial);

  auto& controller = hammer.AddComponent<game::HummerController>();
  controller.currentSingleContainer = &assets.currentSingleScriptsContainer;
  controller.rigidBody = &body;
  controller.kickVerticalPosition = &raised;
  controller.kickPosition = &striking;
  controller.hummerBasePosition = &rest;
  hammer.SetActive(false);
  return controller;
}

}  // namespace

// The returned pointers refer to components and objects that live in the world, so they are valid
// only as long as those objects are.
PrizeProps BuildPrizeProps(engine::World& world, SceneObject& parent, GameAssets& assets, const PrizeLayout& layout) {
  SceneObject& root = world.CreateObject("Prize", &parent);
  PrizeProps props;
  // The mould comes first: it fills in mouldMouth, and its controller must exist before the
  // pedestal and the statuettes can be attached to it.
  props.containerController = &BuildMould(world, root, layout.mouldFloor, props.mouldMouth);
  props.pedestal = &BuildPedestal(world, root, layout.mouldFloor);
  props.statuetteBase = layout.mouldFloor + Vec3(0.0f, kPedestalHeight, 0.0f);
  game::ContainerController& mould = *props.containerController;
  mould.postament = props.pedestal;
  // Each mesh is moved out of the list into its statuette. Both lists below are filled in step, so
  // an index means the same statuette in the controller and in the props.
  for (std::shared_ptr<engine::Mesh>& mesh : BuildStatuetteMeshes()) {
    game::OscarController& statuette = BuildStatuette(root, std::move(mesh), props.statuetteBase, assets);
    mould.oscarControllers.emplace_back(&statuette);
    props.statuettes.push_back(&statuette);
  }
  props.hummerController = &BuildHammer(world, root, assets, layout);
  return props;
}

}  // namespace content
