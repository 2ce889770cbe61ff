// The throw velocity over an apex to the goal, and the textbook arc formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/throwing/ballistic_trajectory.h"

namespace game {
namespace {

// Compares the throw solver and the arc helpers with results worked out by hand. ThrowVelocity
// takes a signed gravity that must point down, while the TestScript helpers take its positive
// magnitude. Failure shows as an empty result, or as false with both angles set to zero.
constexpr float kGravity = -9.81f;

TEST(ThrowVelocity, MatchesTheWorkedThrows) {
  // With a rise of 2 the upward speed is sqrt(2 * 9.81 * 2) = 6.26418. For the first goal the rise
  // lasts 0.63855 s and the fall of 3 to y = -1 lasts 0.78206 s, so x is 4 / 1.42061 = 2.81569.
  const struct {
    engine::Vec3 goal;
    engine::Vec3 expected;
  } cases[] = {{{4, -1, 0}, {2.81569f, 6.26418f, 0.0f}}, {{3, 1, -2}, {2.75211f, 6.26418f, -1.83474f}}};
  for (const auto& c : cases) {
    const auto velocity = ThrowVelocity({0, 0, 0}, c.goal, 2.0f, kGravity);
    ASSERT_TRUE(velocity);
    EXPECT_NEAR(velocity->x, c.expected.x, 1e-4f);
    EXPECT_NEAR(velocity->y, c.expected.y, 1e-4f);
    EXPECT_NEAR(velocity->z, c.expected.z, 1e-4f);
  }
}

TEST(ThrowVelocity, GoalAtTheApexArrivesAtTheTopAndAtTheStartHeightTakesTwiceTheRise) {
  const float vUp = std::sqrt(2.0f * 9.81f * 2.0f);
  // The height counts from the start, not from zero: 5 + 2 = 7 is exactly the goal's height, so
  // there is no fall and only the rise time vUp / g remains.
  const auto atApex = ThrowVelocity({1, 5, 1}, {3, 7, 1}, 2.0f, kGravity);
  ASSERT_TRUE(atApex);
  EXPECT_NEAR(atApex->x, 2.0f / (vUp / 9.81f), 1e-4f);
  const auto level = ThrowVelocity({0, 0, 0}, {2, 0, 0}, 2.0f, kGravity);
  ASSERT_TRUE(level);
  EXPECT_NEAR(level->x, 2.0f / (2.0f * vUp / 9.81f), 1e-4f);
}

TEST(ThrowVelocity, ImpossibleArcsGiveNoneInsteadOfNonFiniteSpeeds) {
  EXPECT_FALSE(ThrowVelocity({0, 0, 0}, {4, 3, 0}, 2.0f, kGravity)) << "goal above the apex";
  EXPECT_FALSE(ThrowVelocity({0, 0, 0}, {4, 0, 0}, 0.0f, kGravity)) << "no height";
  EXPECT_FALSE(ThrowVelocity({0, 0, 0}, {4, 0, 0}, 2.0f, 0.0f)) << "no gravity";
  EXPECT_FALSE(ThrowVelocity({0, 0, 0}, {4, 0, 0}, 2.0f, 9.81f)) << "gravity upward";
}

TEST(TestScript, LevelLaunchAnglesAddToARightAngleAndMeetAtMaximumRange) {
  float high = 0.0f;
  float low = 0.0f;
  ASSERT_TRUE(TestScript::LaunchAngle(10.0f, 6.0f, 0.0f, 9.81f, high, low));
  EXPECT_NEAR(high + low, std::numbers::pi_v<float> / 2.0f, 1e-4f);
  // A hair inside the maximum range v² / g, which float rounding may put just out of reach.
  ASSERT_TRUE(TestScript::LaunchAngle(10.0f, 0.99999f * 100.0f / 9.81f, 0.0f, 9.81f, high, low));
  // At 0.99999 of the range each angle is still about 0.0022 rad away from 45 degrees, hence the
  // wider tolerance.
  EXPECT_NEAR(high, std::numbers::pi_v<float> / 4.0f, 5e-3f);
  EXPECT_NEAR(low, std::numbers::pi_v<float> / 4.0f, 5e-3f);
  // The greatest level range at speed 10 is 100 / 9.81, about 10.19, so 20 is out of reach and the
  // angles of the previous call must be overwritten.
  EXPECT_FALSE(TestScript::LaunchAngle(10.0f, 20.0f, 0.0f, 9.81f, high, low));
  EXPECT_EQ(high, 0.0f);
  EXPECT_EQ(low, 0.0f);
}

TEST(TestScript, SpeedAndTimeOfFlightAgreeWithTheArc) {
  const float angle = 0.6f;
  const float speed = TestScript::LaunchSpeed(8.0f, 0.0f, 9.81f, angle);
  const float flight = TestScript::TimeOfFlight(speed, angle, 0.0f, 9.81f);
  EXPECT_NEAR(speed * std::cos(angle) * flight, 8.0f, 1e-3f);
  const auto points = TestScript::ProjectileArcPoints(4, speed, 8.0f, 9.81f, angle);
  // The count is of segments, so four of them have five points, both ends included.
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points.front(), engine::Vec2(0.0f, 0.0f));
  EXPECT_NEAR(points.back().x, 8.0f, 1e-5f);
  EXPECT_NEAR(points.back().y, 0.0f, 1e-3f);
}

TEST(TestScript, FlatArcFallsAsHalfGravityTimeSquaredAndZeroPointsGiveNone) {
  const auto points = TestScript::ProjectileArcPoints(2, 5.0f, 10.0f, 9.81f, 0.0f);
  // Thrown flat at speed 5, the point at distance 10 is reached after 2 s, which gives the 4 as
  // time squared and a drop of 19.62.
  EXPECT_NEAR(points[2].y, -0.5f * 9.81f * 4.0f, 1e-4f);
  EXPECT_TRUE(TestScript::ProjectileArcPoints(0, 5.0f, 10.0f, 9.81f, 0.3f).empty());
}

}  // namespace
}  // namespace game
