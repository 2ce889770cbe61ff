// Statuettes, pedestal, mould funnel and hammer, built from lathed profiles, extrusions and primitives.
#include "content/meshes/prize_meshes.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>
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

// A rounded limb from one joint to the other.
void AddLimb(MeshAssembly& figure, const Vec3& from, const Vec3& to, float radius) {
  const Vec3 along = to - from;
  const float length = glm::length(along);
  const auto limb = PrimitiveMeshes::Capsule(radius, length + 2.0f * radius, 12, 4);
  figure.Add(*limb, (from + to) * 0.5f, glm::rotation(Vec3(0, 1, 0), along / length));
}

// Where a figure's arms join its body.
constexpr float kShoulderY = 0.9f;
constexpr float kShoulderX = 0.17f;

// A standing figure facing +z: plinth, legs apart with feet, a stout body and a head. The arms are
// the pose's.
MeshAssembly StandingFigure(float feetApart = 0.12f) {
  MeshAssembly figure;
  figure.Add(*Plinth(0.3f, 0.1f), Vec3(0.0f));
  for (float side : {-1.0f, 1.0f}) {
    AddLimb(figure, {side * feetApart, 0.17f, 0.0f}, {side * 0.08f, 0.52f, 0.0f}, 0.062f);
    figure.Add(*PrimitiveMeshes::Box({0.1f, 0.06f, 0.17f}), {side * feetApart, 0.13f, 0.04f});
  }
  figure.Add(*PrimitiveMeshes::Capsule(0.15f, 0.5f, 16, 6), {0.0f, 0.74f, 0.0f});
  figure.Add(*PrimitiveMeshes::Cylinder(0.05f, 0.08f, 10), {0.0f, 0.99f, 0.0f});
  figure.Add(*PrimitiveMeshes::Sphere(0.115f, 16, 10), {0.0f, 1.1f, 0.0f});
  return figure;
}

// An arm from the shoulder on `side` (-1 left, +1 right) through the elbow to the hand.
void AddArm(MeshAssembly& figure, float side, const Vec3& elbow, const Vec3& hand) {
  AddLimb(figure, {side * kShoulderX, kShoulderY, 0.0f}, elbow, 0.05f);
  AddLimb(figure, elbow, hand, 0.045f);
}

// A smith with a hammer raised over the head, the other hand on the hip, in a leather apron.
std::shared_ptr<engine::Mesh> Smith() {
  MeshAssembly figure = StandingFigure();
  AddArm(figure, -1.0f, {-0.28f, 0.72f, 0.02f}, {-0.14f, 0.6f, 0.07f});
  // The hammer held up beside the head, its handle upright and its head across the top.
  const Vec3 hand{0.36f, 1.14f, 0.02f};
  AddArm(figure, 1.0f, {0.33f, 0.96f, 0.0f}, hand);
  const Vec3 head{0.36f, 1.3f, 0.02f};
  AddLimb(figure, hand - Vec3(0.0f, 0.04f, 0.0f), head, 0.02f);
  figure.Add(*PrimitiveMeshes::Box({0.22f, 0.09f, 0.09f}), head);
  figure.Add(*PrimitiveMeshes::Box({0.24f, 0.36f, 0.03f}), {0.0f, 0.66f, 0.145f});
  return figure.Build("Smith");
}

// Both arms raised in a V, a star held up in one hand.
std::shared_ptr<engine::Mesh> Champion() {
  MeshAssembly figure = StandingFigure(0.15f);
  AddArm(figure, -1.0f, {-0.26f, 1.02f, 0.0f}, {-0.3f, 1.18f, 0.0f});
  AddArm(figure, 1.0f, {0.26f, 1.02f, 0.0f}, {0.28f, 1.16f, 0.0f});
  figure.Add(*ProfileMeshes::Extrude(Star(5, 0.12f, 0.05f), 0.07f), {0.3f, 1.22f, 0.0f});
  return figure.Build("Champion");
}

// A caster holding a ladle out to one side, the other hand on the hip.
std::shared_ptr<engine::Mesh> Caster() {
  MeshAssembly figure = StandingFigure();
  AddArm(figure, -1.0f, {-0.28f, 0.72f, 0.02f}, {-0.14f, 0.6f, 0.07f});
  const Vec3 hand{0.36f, 0.8f, 0.08f};
  AddArm(figure, 1.0f, {0.3f, 0.9f, 0.05f}, hand);
  // The ladle: a handle from the hand down to a cup tipped towards the ground.
  const Vec3 cup{0.46f, 0.55f, 0.1f};
  AddLimb(figure, hand, cup + Vec3(0.0f, 0.05f, 0.0f), 0.018f);
  const auto bowl =
      ProfileMeshes::Lathe({{0.0f, 0.0f}, {0.06f, 0.01f}, {0.09f, 0.07f}, {0.075f, 0.075f}, {0.0f, 0.02f}}, 16, 40.0f);
  figure.Add(*bowl, cup, AboutZ(-25.0f));
  return figure.Build("Caster");
}

// A runner in mid-stride, leaning into the run, one arm forward and one back.
std::shared_ptr<engine::Mesh> Runner() {
  MeshAssembly figure;
  figure.Add(*Plinth(0.3f, 0.1f), Vec3(0.0f));
  const Vec3 hip{0.02f, 0.55f, 0.0f};
  const Vec3 frontKnee{0.2f, 0.4f, 0.02f};
  const Vec3 backKnee{-0.12f, 0.34f, -0.02f};
  AddLimb(figure, hip + Vec3(0.05f, 0.0f, 0.0f), frontKnee, 0.062f);
  AddLimb(figure, frontKnee, {0.2f, 0.15f, 0.02f}, 0.058f);
  AddLimb(figure, hip + Vec3(-0.05f, 0.0f, 0.0f), backKnee, 0.062f);
  AddLimb(figure, backKnee, {-0.3f, 0.17f, -0.02f}, 0.058f);
  figure.Add(*PrimitiveMeshes::Capsule(0.14f, 0.48f, 16, 6), {0.06f, 0.77f, 0.0f}, AboutZ(-12.0f));
  figure.Add(*PrimitiveMeshes::Sphere(0.11f, 16, 10), {0.13f, 1.1f, 0.0f});
  const Vec3 shoulder{0.1f, 0.92f, 0.0f};
  AddLimb(figure, shoulder + Vec3(0.1f, 0.0f, 0.0f), {0.3f, 0.76f, 0.04f}, 0.048f);
  AddLimb(figure, {0.3f, 0.76f, 0.04f}, {0.36f, 0.96f, 0.06f}, 0.044f);
  AddLimb(figure, shoulder + Vec3(-0.12f, 0.0f, 0.0f), {-0.22f, 0.74f, -0.04f}, 0.048f);
  AddLimb(figure, {-0.22f, 0.74f, -0.04f}, {-0.36f, 0.66f, -0.04f}, 0.044f);
  return figure.Build("Runner");
}

}  // namespace

std::vector<std::shared_ptr<engine::Mesh>> BuildStatuetteMeshes() {
  return {TrophyCup(), Smith(), Champion(), Caster(), Runner()};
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
