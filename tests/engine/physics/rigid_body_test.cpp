// Rigid bodies: kinematic flag, forces, explosions, gravity and the sync with transforms.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/convex_hull_collider.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

namespace engine {
namespace {

using testing::PhysicsTest;

// Steps bodies on the headless runtime and compares their positions and velocities with values
// worked out by hand from the fixed step. Free fall is checked against the discrete Euler sum, not
// the continuous parabola, so a lost or extra step shows up as an error. Other tests cover who
// owns the motion: the transform for kinematic bodies, physics for dynamic ones, and neither for
// bodies that are disabled or inactive. Tests that loop over cases in the shared world destroy
// each body and step once before making the next.
constexpr float dt = Time::fixedDeltaTime;

// Height lost after n steps of free fall from rest under g (semi-implicit Euler).
float EulerDrop(float g, int n) { return g * dt * dt * n * (n + 1) / 2.0f; }

TEST_F(PhysicsTest, KinematicBodyIgnoresGravityUntilTheFlagIsCleared) {
  RigidBody& body = Ball("held", Vec3(0.0f, 5.0f, 0.0f));
  body.SetIsKinematic(true);
  runtime.Steps(25);
  // Exact equality: a kinematic body's position must not be touched at all, not even by rounding.
  EXPECT_EQ(body.transform().position(), Vec3(0.0f, 5.0f, 0.0f));
  EXPECT_EQ(body.velocity(), Vec3(0.0f));

  body.SetIsKinematic(false);
  runtime.Steps(25);
  // Falling starts from rest when the flag is cleared: 25 steps lose 9.81 * 0.0004 * 25 * 26 / 2 =
  // 1.275 m, which leaves the ball near y = 3.725. The 25 kinematic steps before must have stored
  // up no speed.
  EXPECT_NEAR(body.transform().position().y, 5.0f + EulerDrop(-9.81f, 25), 1e-4f);
  EXPECT_NEAR(body.velocity().y, -9.81f * 25 * dt, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAsAMoveWithVelocity) {
  RigidBody& pusher = Ball("pusher", Vec3(0.0f));
  pusher.SetIsKinematic(true);
  // The surfaces start 0.2 apart, so at 0.05 a step the pusher reaches the ball after four moves
  // and shoves it during the rest.
  RigidBody& ball = Ball("ball", Vec3(1.2f, 0.0f, 0.0f), 0.5f, false);
  runtime.Step();

  for (int i = 0; i < 10; ++i) {
    pusher.transform().Translate(Vec3(0.05f, 0.0f, 0.0f), Space::World);
    runtime.Step();
  }
  // 0.05 m in a step of 0.02 s is 2.5 m/s, a velocity derived from the transform's change since
  // nothing sets it.
  EXPECT_NEAR(pusher.velocity().x, 0.05f / dt, 1e-3f) << "moved kinematically, not teleported";
  EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-5f) << "Bullet does not move a kinematic body itself";
  EXPECT_GT(ball.velocity().x, 0.5f) << "the moving kinematic body pushed the ball along";
}

TEST_F(PhysicsTest, ThrowFromTheBeltKeepsItsVelocityWhileItsCollidersChange) {
  // The throw: a kinematic item on the belt is let go with a velocity and loses its pick collider.
  RigidBody& item = Ball("item", Vec3(0.0f), 0.2f);
  // A second collider on the same body, so disabling it later changes the body's compound shape in
  // mid-throw.
  auto& pick = item.sceneObject().AddComponent<BoxCollider>(Vec3(0.6f));
  item.SetIsKinematic(true);
  runtime.Steps(3);
  item.SetIsKinematic(false);
  item.SetVelocity(Vec3(2.0f, 6.0f, 0.0f));
  // Comes after the velocity is set and before any step, so a shape change that reset the motion
  // would show in the checks below.
  pick.SetEnabled(false);
  runtime.Steps(10);
  EXPECT_NEAR(item.velocity().x, 2.0f, 1e-5f);
  EXPECT_NEAR(item.velocity().y, 6.0f - 9.81f * 10 * dt, 1e-4f);
  // Ten steps rise 6 * 0.2 = 1.2 m and lose 9.81 * 0.0004 * 55 = 0.216 m, giving about 0.984.
  EXPECT_NEAR(item.transform().position().y, 6.0f * 10 * dt + EulerDrop(-9.81f, 10), 1e-4f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirOwnRules) {
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one step for an amount of 10 on a 2 kg body
  };
  // The mass of 2 divides Force and Impulse, and the step time scales Force and Acceleration. The
  // four results are 0.1, 0.2, 5 and 10 m/s.
  for (const Case& c : {Case{ForceMode::Force, 10.0f / 2.0f * dt}, Case{ForceMode::Acceleration, 10.0f * dt},
                        Case{ForceMode::Impulse, 10.0f / 2.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
    RigidBody& body = Ball("pushed", Vec3(0.0f), 0.5f, false);
    body.SetMass(2.0f);
    body.AddForce(Vec3(10.0f, 0.0f, 0.0f), c.mode);
    runtime.Step();
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
    runtime.Step();
    // The same velocity after a second step also shows that no drag slows the body by default.
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f) << "a force lasts one step: " << static_cast<int>(c.mode);
    // Each body starts at the origin, so one left behind would overlap the next and push it.
    world.Destroy(body.sceneObject());
    runtime.Step();
  }
}

TEST_F(PhysicsTest, ExplosionPushesAwayFromTheCentreFallingToNothingAtTheRadius) {
  struct Case {
    Vec3 position;
    Vec3 expectedVelocity;
  };
  // Distance runs from this centre to the body's position, not to its surface. The piece at x = 4
  // is 3 away and gets 2 * (1 - 3 / 10) = 1.4 m/s; counting from its surface, 2.75 away, would
  // give 1.45. A piece exactly at the centre has no direction to go and is sent straight up, while
  // at 10, and at 12, nothing is left.
  const Vec3 center(1.0f, 0.0f, 0.0f);
  // Strength 100 at radius 10 on 1 kg over one 0.02 s step: 2 m/s at the centre, falling linearly.
  for (const Case& c : {Case{Vec3(4.0f, 0.0f, 0.0f), Vec3(2.0f * 0.7f, 0.0f, 0.0f)},
                        Case{Vec3(1.0f, 0.0f, -5.0f), Vec3(0.0f, 0.0f, -2.0f * 0.5f)},
                        Case{Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 2.0f, 0.0f)}, Case{Vec3(11.0f, 0.0f, 0.0f), Vec3(0.0f)},
                        Case{Vec3(1.0f, 12.0f, 0.0f), Vec3(0.0f)}}) {
    RigidBody& piece = Ball("piece", c.position, 0.25f, false);
    piece.AddExplosionForce(100.0f, center, 10.0f);
    runtime.Step();
    const Vec3 v = piece.velocity();
    EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-5f);
    EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-5f);
    EXPECT_NEAR(v.z, c.expectedVelocity.z, 1e-5f);
    world.Destroy(piece.sceneObject());
    runtime.Step();
  }
}

TEST_F(PhysicsTest, GravityIsTheWorldsSettingAndBodiesFallAlongIt) {
  EXPECT_EQ(Physics::gravity(), Vec3(0.0f, -9.81f, 0.0f));
  RigidBody& body = Ball("ball", Vec3(0.0f));
  // Set after the body was made, so the new gravity must reach bodies already in the world.
  physics.SetGravity(Vec3(2.0f, 0.0f, 0.0f));
  EXPECT_EQ(Physics::gravity(), Vec3(2.0f, 0.0f, 0.0f));
  runtime.Steps(10);
  EXPECT_NEAR(body.transform().position().x, EulerDrop(2.0f, 10), 1e-5f);
  EXPECT_FLOAT_EQ(body.transform().position().y, 0.0f);
}

TEST(Physics, GravityWithoutPhysicsInTheWorldIsTheDefault) {
  // No PhysicsSystem is added, so the static calls have to cope without one: gravity falls back to
  // the default and a ray hits nothing.
  World bare;
  EXPECT_EQ(Physics::gravity(), PhysicsSystem::DefaultGravity());
  EXPECT_FALSE(Physics::Raycast(Vec3(0.0f), Vec3(0, 0, 1)).has_value());
}

TEST_F(PhysicsTest, BodyComesToRestOnAStaticFloor) {
  // The floor's top is at y = 0, so a resting ball's centre is at its radius. Other tests here
  // place their floor in the same way.
  StaticBox("floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
  RigidBody& ball = Ball("ball", Vec3(0.0f, 2.0f, 0.0f), 0.25f);
  runtime.RunFor(4.0);
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
  EXPECT_LT(glm::length(ball.velocity()), 0.05f);
}

TEST_F(PhysicsTest, SleepingBodyFallsWhenItsSupportGoesAway) {
  SceneObject& shelf = StaticBox("shelf", Vec3(0.0f, -0.5f, 0.0f), Vec3(4.0f, 1.0f, 4.0f));
  // Its top is at y = -10, too far down to stop the ball within the ten steps measured.
  StaticBox("floor", Vec3(0.0f, -10.5f, 0.0f), Vec3(4.0f, 1.0f, 4.0f));
  RigidBody& ball = Ball("ball", Vec3(0.0f, 0.25f, 0.0f), 0.25f);
  ASSERT_TRUE(runtime.RunUntil([&] { return ball.IsSleeping(); }, 5.0)) << "a body at rest goes to sleep";

  const float resting = ball.transform().position().y;
  // The shelf vanishes without anything touching the ball, so a sleeping ball would hang in the
  // air unless the removal wakes it.
  shelf.SetActive(false);
  runtime.Steps(10);
  // The ball must fall from the very first step: ten steps lose 0.216 m, while nine lose 0.177 m
  // and would miss the 1 mm margin.
  EXPECT_LT(ball.transform().position().y, resting + EulerDrop(-9.81f, 10) + 1e-3f);
  EXPECT_FALSE(ball.IsSleeping());
}

TEST_F(PhysicsTest, EveryColliderKindHoldsABodyUpByItsOwnExtent) {
  struct Case {
    const char* kind;
    // The lowest point of the shape lies this far below the pivot. The offset box is centred 1
    // below the pivot and reaches 0.5 further, hence 1.5; the capsule lies along X, so its radius
    // counts and not its length.
    float restingHeight;  // of the pivot above the floor
    bool rolls;           // round across the floor, so any turn is free
  };
  for (const Case& c : {Case{"box", 0.5f, false}, Case{"sphere", 0.3f, true}, Case{"capsule", 0.25f, true},
                        Case{"hull", 0.4f, false}, Case{"offset box", 1.5f, false}}) {
    SCOPED_TRACE(c.kind);
    // Each case gets a world of its own, apart from the fixture's, so no floor or item carries
    // over.
    World scene;
    HeadlessRuntime steps(scene);
    scene.AddSystem<PhysicsSystem>();
    SceneObject& floor = scene.CreateObject("floor");
    floor.transform().SetPosition(Vec3(0.0f, -0.5f, 0.0f));
    floor.AddComponent<BoxCollider>(Vec3(10.0f, 1.0f, 10.0f));
    SceneObject& item = scene.CreateObject("item");
    item.transform().SetPosition(Vec3(0.0f, 2.0f, 0.0f));
    // A std::string, so that the comparisons below look at the text and not at the addresses of
    // the literals.
    const std::string kind = c.kind;
    if (kind == "box") item.AddComponent<BoxCollider>(Vec3(1.0f));
    if (kind == "sphere") item.AddComponent<SphereCollider>(0.3f);
    if (kind == "capsule") item.AddComponent<CapsuleCollider>(0.25f, 1.5f, Axis::X);
    if (kind == "hull") {
      item.AddComponent<ConvexHullCollider>(std::vector<Vec3>{
          {-0.4f, -0.4f, -0.4f}, {0.4f, -0.4f, -0.4f}, {-0.4f, -0.4f, 0.4f}, {0.4f, -0.4f, 0.4f}, {0.0f, 0.4f, 0.0f}});
    }
    if (kind == "offset box") item.AddComponent<BoxCollider>(Vec3(1.0f)).SetCenter(Vec3(0.0f, -1.0f, 0.0f));
    auto& body = item.AddComponent<RigidBody>();
    // Damps turning, which helps the item come to rest within the time given.
    body.SetAngularDrag(5.0f);
    steps.RunFor(4.0);
    EXPECT_NEAR(item.transform().position().y, c.restingHeight, 0.03f);
    if (!c.rolls) {
      EXPECT_NEAR(math::Angle(item.transform().rotation(), math::kIdentity), 0.0f, 1.0f) << "it landed flat, stayed";
    }
  }
}

TEST_F(PhysicsTest, CodeMovingADynamicBodyTeleportsItAndKeepsItsVelocity) {
  RigidBody& ball = Ball("ball", Vec3(0.0f), 0.5f, false);
  ball.SetVelocity(Vec3(1.0f, 0.0f, 0.0f));
  runtime.Steps(5);
  ball.transform().SetPosition(Vec3(10.0f, 3.0f, 0.0f));
  runtime.Step();
  // The ball goes on from the new place: 10 + 1 * 0.02 = 10.02. Its speed stays 1 m/s and is not
  // derived from the jump, as a kinematic body's would be.
  EXPECT_NEAR(ball.transform().position().x, 10.0f + dt, 1e-5f);
  EXPECT_FLOAT_EQ(ball.transform().position().y, 3.0f);
  EXPECT_FLOAT_EQ(ball.velocity().x, 1.0f);
}

TEST_F(PhysicsTest, BodyUnderAParentMovesInWorldSpace) {
  SceneObject& parent = world.CreateObject("parent");
  parent.transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
  parent.transform().SetRotation(math::AngleAxis(90.0f, Vec3(0, 1, 0)));
  SceneObject& child = world.CreateObject("child", &parent);
  child.transform().SetLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
  child.AddComponent<SphereCollider>();
  child.AddComponent<RigidBody>();
  const Vec3 start = child.transform().position();
  // The quarter turn about y takes the local offset (1, 0, 0) to (0, 0, -1), so the child starts
  // at (10, 0, -1) in the world. Writing world results as local ones, or the reverse, would
  // therefore show in x and z.
  ASSERT_NEAR(start.z, -1.0f, 1e-5f);

  runtime.Steps(10);
  EXPECT_NEAR(child.transform().position().x, start.x, 1e-5f);
  EXPECT_NEAR(child.transform().position().z, start.z, 1e-5f);
  EXPECT_NEAR(child.transform().position().y, EulerDrop(-9.81f, 10), 1e-4f) << "gravity pulls down the world";

  parent.transform().SetPosition(Vec3(20.0f, 0.0f, 0.0f));
  runtime.Step();
  EXPECT_NEAR(child.transform().position().x, 20.0f, 1e-4f) << "moving the parent carries the body along";
}

TEST_F(PhysicsTest, DeactivatedBodyLeavesTheWorldAndComesBackAtRest) {
  StaticBox("floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
  RigidBody& ball = Ball("ball", Vec3(0.0f, 3.0f, 0.0f));
  runtime.Steps(10);
  ball.sceneObject().SetActive(false);
  const Vec3 parked = ball.transform().position();
  runtime.Steps(10);
  EXPECT_EQ(ball.transform().position(), parked);
  // The ball hangs between the ray's start and the floor, so hitting the floor proves its collider
  // has gone too.
  EXPECT_EQ(physics.Raycast(Vec3(0.0f, 10.0f, 0.0f), Vec3(0, -1, 0))->sceneObject->name(), "floor");

  ball.SetVelocity(Vec3(0.0f, 1.0f, 0.0f));
  ball.sceneObject().SetActive(true);
  EXPECT_EQ(ball.velocity(), Vec3(0.0f, 1.0f, 0.0f)) << "a velocity set while out is the one it starts with";
  runtime.Step();
  // One step of gravity from the stored velocity: 1 - 0.196 = 0.804 m/s. The speed from the first
  // fall does not come back.
  EXPECT_NEAR(ball.velocity().y, 1.0f - 9.81f * dt, 1e-5f);
  EXPECT_EQ(physics.Raycast(Vec3(0.0f, 10.0f, 0.0f), Vec3(0, -1, 0))->sceneObject, &ball.sceneObject());

  // Out and in again with no step between, which is already enough to clear the velocity.
  ball.sceneObject().SetActive(false);
  ball.sceneObject().SetActive(true);
  EXPECT_EQ(ball.velocity(), Vec3(0.0f)) << "leaving the world forgets the motion";
}

TEST_F(PhysicsTest, DestroyedBodyIsFreedFromTheWorld) {
  StaticBox("floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
  RigidBody& ball = Ball("ball", Vec3(0.0f, 1.0f, 0.0f));
  runtime.Step();
  world.Destroy(ball.sceneObject());
  runtime.Steps(2);
  const auto hit = physics.Raycast(Vec3(0.0f, 10.0f, 0.0f), Vec3(0, -1, 0));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->sceneObject->name(), "floor");
}

TEST_F(PhysicsTest, DisablingTheRigidBodyLeavesItsCollidersStatic) {
  RigidBody& ball = Ball("ball", Vec3(0.0f, 3.0f, 0.0f));
  runtime.Steps(5);
  // This disables the component and not the object: the collider stays in the world and is still
  // hit, but no longer reports a body.
  ball.SetEnabled(false);
  const Vec3 parked = ball.transform().position();
  runtime.Steps(5);
  EXPECT_EQ(ball.transform().position(), parked);
  const auto hit = physics.Raycast(Vec3(0.0f, 10.0f, 0.0f), Vec3(0, -1, 0));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->sceneObject, &ball.sceneObject());
  EXPECT_EQ(hit->collider->attachedRigidBody(), nullptr);
}

TEST_F(PhysicsTest, ScalingTheObjectScalesItsColliders) {
  StaticBox("floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
  RigidBody& ball = Ball("ball", Vec3(0.0f, 1.0f, 0.0f));
  // The scaled ball just touches the floor from the start; a collider that ignored the scale would
  // let it sink to 0.5.
  ball.transform().SetLocalScale(Vec3(2.0f));
  runtime.RunFor(3.0);
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f) << "a ball of radius 0.5 scaled twice rests at 1";
}

}  // namespace
}  // namespace engine
