// A scene's physics does not depend on what earlier scenes did in the same world.
#include <gtest/gtest.h>

#include <vector>

#include "physics_fixture.h"

namespace engine {
namespace {

// A world of its own, so that a test can hold two side by side.
struct HeapWorld {
  // A column of balls dropped onto a floor, jostling into a heap; gives where each one ends up.
  std::vector<Vec3> DropHeap(int balls, float spread) {
    SceneObject& floor = world.CreateObject("floor");
    floor.transform().SetPosition(Vec3(0.0f, -0.5f, 0.0f));
    floor.AddComponent<BoxCollider>(Vec3(6.0f, 1.0f, 6.0f));
    std::vector<SceneObject*> objects{&floor};
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < balls; ++i) {
      const float offset = spread * static_cast<float>((i * 7) % 5 - 2);
      SceneObject& ball = world.CreateObject("ball");
      ball.transform().SetPosition(Vec3(offset, 0.3f + 0.35f * static_cast<float>(i), -offset));
      ball.AddComponent<SphereCollider>(0.15f);
      bodies.push_back(&ball.AddComponent<RigidBody>());
      objects.push_back(&ball);
    }
    runtime.Steps(150);
    std::vector<Vec3> rest;
    for (const RigidBody* body : bodies) rest.push_back(body->transform().position());
    for (SceneObject* object : objects) world.Destroy(*object);
    runtime.Step();
    return rest;
  }

  World world;
  HeadlessRuntime runtime{world};
  PhysicsSystem& physics = world.AddSystem<PhysicsSystem>();
};

}  // namespace

TEST(EmptyWorld, AHeapFallsTheSameAfterABusierSceneAsInAFreshWorld) {
  const Vec3 lowGravity(0.0f, -6.0f, 0.0f);
  HeapWorld fresh;
  fresh.physics.SetGravity(lowGravity);
  const std::vector<Vec3> expected = fresh.DropHeap(12, 0.05f);

  HeapWorld reused;
  reused.physics.SetGravity(lowGravity);
  reused.DropHeap(80, 0.11f);
  ASSERT_EQ(reused.physics.CollisionObjectCount(), 0);
  const std::vector<Vec3> after = reused.DropHeap(12, 0.05f);

  ASSERT_EQ(after.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(after[i], expected[i]) << "ball " << i;
  }
}

}  // namespace engine
