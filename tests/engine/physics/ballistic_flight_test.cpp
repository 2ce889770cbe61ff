// A thrown body follows Bullet's semi-implicit Euler steps of exactly 0.02 s to the goal.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/physics.h"
#include "physics_fixture.h"

namespace engine {
namespace {

using testing::PhysicsTest;

// The throw of the game: over an apex `height` above the start, down to the goal.
Vec3 ThrowVelocity(const Vec3& start, const Vec3& goal, float height, float gravityY) {
  const Vec3 d = goal - start;
  const float up = std::sqrt(gravityY * -2.0f * height);
  const float down = std::sqrt((height - d.y) * (gravityY * -2.0f));
  const float flight = (up + down) / -gravityY;
  return {d.x / flight, up, d.z / flight};
}

TEST_F(PhysicsTest, ThrownBodyStepsLikeSemiImplicitEulerAndMeetsTheGoalHeightNearTheGoal) {
  const Vec3 goal(4.0f, -1.0f, 0.0f);
  const float g = Physics::gravity().y;
  ASSERT_FLOAT_EQ(g, -9.81f);
  const Vec3 v0 = ThrowVelocity(Vec3(0.0f), goal, 2.0f, g);
  ASSERT_NEAR(v0.x, 2.81569f, 1e-4f);
  ASSERT_NEAR(v0.y, 6.26418f, 1e-4f);
  RigidBody& item = Ball("item", Vec3(0.0f), 0.1f);
  item.SetVelocity(v0);

  // Semi-implicit Euler: v(n) = v0 + g n dt, then p(n) = p(n-1) + v(n) dt, so after n steps
  // y(n) = v0.y n dt + g dt^2 n (n + 1) / 2. Any sub-stepping, damping or lost step shows here.
  const double dt = Time::fixedDeltaTime;
  std::vector<Vec3> path{item.transform().position()};
  for (int n = 1; path.back().y >= goal.y; ++n) {
    ASSERT_LT(n, 200) << "the body never came down to the goal's height";
    runtime.Step();
    const Vec3 at = item.transform().position();
    const double expectedY = v0.y * n * dt + g * dt * dt * n * (n + 1) / 2.0;
    ASSERT_NEAR(at.x, v0.x * n * dt, 1e-4) << "step " << n;
    ASSERT_NEAR(at.y, expectedY, 1e-4) << "step " << n;
    ASSERT_FLOAT_EQ(at.z, 0.0f);
    path.push_back(at);
  }

  // Where the path crosses the goal's height, between the last two steps.
  const Vec3 above = path[path.size() - 2];
  const Vec3 below = path.back();
  const float crossingX = above.x + (below.x - above.x) * (above.y - goal.y) / (above.y - below.y);

  // The exact parabola meets the goal at x = 4 after T seconds. Euler's path runs low by
  // |g| dt t / 2 at time t, and the chord between two steps by at most |g| dt^2 / 8; at the
  // goal's descent slope both become a horizontal shortfall.
  const double flight = (v0.y + std::sqrt(v0.y * v0.y + 2.0 * g * goal.y)) / -g;
  const double slope = std::abs((v0.y + g * flight) / v0.x);
  const double tolerance = (std::abs(g) * dt * flight / 2.0 + std::abs(g) * dt * dt / 8.0) / slope;
  EXPECT_NEAR(flight, 1.42061, 1e-4);
  EXPECT_NEAR(crossingX, goal.x, tolerance);
  EXPECT_LT(crossingX, goal.x) << "Euler's path runs below the parabola, so it reaches the height early";
}

}  // namespace
}  // namespace engine
