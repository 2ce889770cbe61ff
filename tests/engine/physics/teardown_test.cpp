// Tearing down bodies and colliders that were touching: nothing reads what is already freed.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace engine {
namespace {

using testing::PhysicsTest;

}  // namespace

// A small fast ball about to hit a wall leaves a contact predicted for the step that stops it;
// the end of the frame then frees both, in either order. Run under the sanitizers, a read of the
// first one freed shows up when the second one leaves the world.
TEST_F(PhysicsTest, ObjectsFreedJustAfterAThrowHitsAWallLeaveTheWorldCleanly) {
  for (const bool ballFirst : {true, false}) {
    SCOPED_TRACE(ballFirst ? "ball freed first" : "wall freed first");
    SceneObject& wall = StaticBox("wall", Vec3(0.5f, 0.0f, 0.0f), Vec3(0.2f, 2.0f, 2.0f));
    RigidBody& ball = Ball("ball", Vec3(0.0f), 0.05f, false);
    ball.SetVelocity(Vec3(20.0f, 0.0f, 0.0f));
    runtime.Step();
    ASSERT_LT(ball.transform().position().x, 0.4f) << "the ball reaches the wall and does not pass through";

    ball.SetVelocity(Vec3(20.0f, 0.0f, 0.0f));
    if (ballFirst) {
      world.Destroy(ball.sceneObject());
      world.Destroy(wall);
    } else {
      world.Destroy(wall);
      world.Destroy(ball.sceneObject());
    }
    runtime.Step();
    EXPECT_EQ(physics.CollisionObjectCount(), 0);
  }
}

// A body resting on a shelf sleeps; freeing a thrown ball that was touching it, then the shelf,
// still wakes the body so that it falls.
TEST_F(PhysicsTest, FreeingTheSupportOfASleepingBodyAfterAThrowStillWakesIt) {
  SceneObject& shelf = StaticBox("shelf", Vec3(0.0f, -0.5f, 0.0f), Vec3(4.0f, 1.0f, 4.0f));
  RigidBody& crate = Ball("crate", Vec3(0.0f, 0.25f, 0.0f), 0.25f);
  ASSERT_TRUE(runtime.RunUntil([&] { return crate.IsSleeping(); }, 5.0));

  RigidBody& thrown = Ball("thrown", Vec3(1.0f, 0.3f, 0.0f), 0.05f, false);
  thrown.SetVelocity(Vec3(0.0f, -20.0f, 0.0f));
  world.Destroy(thrown.sceneObject());
  world.Destroy(shelf);
  runtime.Step();

  EXPECT_FALSE(crate.IsSleeping());
  const float resting = crate.transform().position().y;
  runtime.Steps(10);
  EXPECT_LT(crate.transform().position().y, resting - 0.05f);
}

}  // namespace engine
