// Transforms with parents, local axes, Euler angles and the rotation helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Checks transforms under moved, turned and scaled parents, the stamp that tells when a world pose
// may have changed, and the rotation and number helpers. Angles are in degrees, and results are
// mostly compared with a tolerance through this helper, because rotations pass through rounded
// quaternion arithmetic. Where a result has to land on its target exactly, the tests compare with
// plain equality.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Transform, WorldAndLocalPositionsRoundTripUnderARotatedScaledParent) {
  World world;
  SceneObject& parent = world.CreateObject("parent");
  SceneObject& child = world.CreateObject("child", &parent);
  parent.transform().SetPosition({1, 2, 3});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  // Scaled by 2 this is (2, 0, 0), turned it is (0, 0, -2), and with the parent's position added
  // it is (1, 2, 1).
  child.transform().SetLocalPosition({1, 0, 0});
  ExpectNear(child.transform().position(), {1, 2, 1});  // +x of a parent turned 90° about y is -z
  // Setting a world position has to undo the parent's move, turn and scale: (4, 3, 2) from the
  // parent becomes the local position (-1, 1.5, 2).
  child.transform().SetPosition({5, 5, 5});
  ExpectNear(child.transform().position(), {5, 5, 5});
  ExpectNear(parent.transform().TransformPoint(child.transform().localPosition()), {5, 5, 5});
}

// Physics reads an object's world pose again only when this stamp has moved.
TEST(Transform, EveryChangeAboveAnObjectMovesItsLatestChangeStampAndReadingItDoesNot) {
  World world;
  SceneObject& grandparent = world.CreateObject("grandparent");
  SceneObject& parent = world.CreateObject("parent", &grandparent);
  SceneObject& child = world.CreateObject("child", &parent);
  SceneObject& elsewhere = world.CreateObject("elsewhere");
  // The changes run in this order on the same objects, each on top of the ones before, and each
  // has to alter something.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"own local position",
       [&] {
         child.transform().SetLocalPosition({1, 0, 0});
       }},
      {"own world rotation",
       [&] {
         child.transform().SetRotation(math::Euler({0, 30, 0}));
       }},
      {"own turn",
       [&] {
         child.transform().Rotate({10, 0, 0});
       }},
      {"parent's scale",
       [&] {
         parent.transform().SetLocalScale({2, 2, 2});
       }},
      {"grandparent's move",
       [&] {
         grandparent.transform().Translate({0, 1, 0});
       }},
      {"grandparent's Euler angles",
       [&] {
         grandparent.transform().SetLocalEulerAngles({0, 0, 45});
       }},
      {"a new parent", [&] { child.SetParent(&elsewhere, false); }},
  };
  for (const auto& [what, change] : changes) {
    // Taken afresh in each round, since the earlier changes have already moved the stamp. Reading
    // poses in between must leave it alone, or a cached pose would look out of date after every
    // read.
    const std::uint64_t before = child.transform().LatestChangeInChain();
    (void)child.transform().position();
    (void)elsewhere.transform().rotation();
    EXPECT_EQ(child.transform().LatestChangeInChain(), before) << "reading, before: " << what;
    change();
    EXPECT_GT(child.transform().LatestChangeInChain(), before) << what;
  }
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
  World world;
  SceneObject& parent = world.CreateObject("parent");
  parent.transform().SetPosition({0, 10, 0});
  parent.transform().SetEulerAngles({0, 0, 45});
  SceneObject& object = world.CreateObject("object");
  object.transform().SetPosition({3, 0, 0});
  // Called without a second argument, this keeps the world pose, so the local pose has to absorb
  // the parent's offset and its 45° turn.
  object.SetParent(&parent);
  ExpectNear(object.transform().position(), {3, 0, 0});
  ExpectNear(object.transform().eulerAngles(), {0, 0, 0});
}

TEST(Transform, TranslateFollowsTheObjectsOwnAxes) {
  World world;
  Transform& transform = world.CreateObject().transform();
  transform.SetEulerAngles({0, 90, 0});
  // After the 90° turn about y the object's own +z points along world +x, so the move ends at (1,
  // 0, 0).
  transform.Translate({0, 0, 1});
  ExpectNear(transform.position(), {1, 0, 0});
  ExpectNear(transform.forward(), {1, 0, 0});
  // In world space the turn is ignored, so this step adds 1 to z and leaves x alone.
  transform.Translate({0, 0, 1}, Space::World);
  ExpectNear(transform.position(), {1, 0, 1});
}

TEST(Transform, EulerAnglesAreDegreesInZeroTo360) {
  World world;
  Transform& transform = world.CreateObject().transform();
  const struct {
    Vec3 set;
    Vec3 expected;
  } cases[] = {
      {{0, -90, 0}, {0, 270, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{0, 0, 360}, {0, 0, 0}}, {{-30, 0, 0}, {330, 0, 0}}};
  for (const auto& c : cases) {
    transform.SetEulerAngles(c.set);
    // The looser tolerance allows for the error of turning angles into a quaternion and back.
    ExpectNear(transform.eulerAngles(), c.expected, 1e-2f);
  }
}

TEST(Transform, ZeroQuaternionCountsAsNoRotation) {
  World world;
  Transform& transform = world.CreateObject().transform();
  // A quaternion of length zero cannot be normalised, so it must be treated as the identity, which
  // leaves forward at +z.
  transform.SetRotation(Quat(0, 0, 0, 0));
  ExpectNear(transform.forward(), {0, 0, 1});
}

TEST(Maths, NormalisedLerpOfRotationsIsUnitLengthAndTakesTheShortWay) {
  const Quat from = math::Euler({0, 10, 0});
  const Quat to = -math::Euler({0, 50, 0});  // same rotation, opposite sign
  const Quat half = math::Nlerp(from, to, 0.5f);
  // A plain average of these two would be shorter than 1, about cos 10° = 0.985 once their signs
  // agree, so the result has to be normalised.
  EXPECT_NEAR(glm::length(half), 1.0f, 1e-6f);
  // Halfway from 10° to 50° is 30°; blending without first matching the signs would give another
  // rotation.
  EXPECT_NEAR(math::EulerAngles(half).y, 30.0f, 0.5f);
}

TEST(Maths, RotateTowardsStepsByTheLimitAndStopsExactlyOnTheTarget) {
  const Quat from(1, 0, 0, 0);
  const Quat to = math::Euler({0, 90, 0});
  const Quat step = math::RotateTowards(from, to, 30.0f);
  EXPECT_NEAR(math::Angle(from, step), 30.0f, 1e-3f);
  Quat current = from;
  // Three steps of 30° cover the 90°. The exact comparison after the loop means the last step must
  // return the target itself, not a rounded rotation close to it.
  for (int i = 0; i < 3; ++i) current = math::RotateTowards(current, to, 30.0f);
  EXPECT_EQ(current, to);
  EXPECT_EQ(math::RotateTowards(current, to, 30.0f), to);
}

TEST(Maths, PingPongFoldsBackAndForth) {
  const struct {
    float t, length, expected;
  } cases[] = {{0.0f, 1.0f, 0.0f}, {0.25f, 1.0f, 0.25f}, {1.0f, 1.0f, 1.0f},    {1.25f, 1.0f, 0.75f},
               {2.0f, 1.0f, 0.0f}, {2.5f, 1.0f, 0.5f},   {-0.25f, 1.0f, 0.25f}, {7.0f, 2.0f, 1.0f}};
  // The value repeats every two lengths: for t = 7 and length 2 the period is 4, the remainder 3
  // lies on the way back, and 4 - 3 = 1. A negative t mirrors, so -0.25 gives 0.25.
  for (const auto& c : cases) EXPECT_NEAR(math::PingPong(c.t, c.length), c.expected, 1e-5f) << c.t;
}

TEST(Maths, ClampLerpAndAngles) {
  EXPECT_EQ(math::Clamp(5, 0, 3), 3);
  EXPECT_EQ(math::Clamp01(-0.5f), 0.0f);
  // The fraction 1.5 is held to 1, so the result stops at the end value instead of reaching 5.
  EXPECT_EQ(math::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_NEAR(math::Angle(Vec3(1, 0, 0), Vec3(0, 1, 0)), 90.0f, 1e-4f);
  EXPECT_NEAR(math::Angle(math::Inverse(math::Euler({0, 40, 0})), math::Euler({0, -40, 0})), 0.0f, 1e-2f);
}

}  // namespace
}  // namespace engine
