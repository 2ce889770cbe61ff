// Projectile maths: the throw velocity and the textbook arc formulas.
#include "game/throwing/ballistic_trajectory.h"

#include <cmath>

namespace game {

// Works out projectile arcs in closed form, with no stepping and no shared state. ThrowVelocity
// splits the flight at the apex and derives the horizontal speed from the total time; the
// TestScript formulas work in a plane and take gravity as a positive magnitude, the opposite sign
// to gravityY.
std::optional<engine::Vec3> ThrowVelocity(const engine::Vec3& start, const engine::Vec3& goal, float maxHeight,
                                          float gravityY) {
  const engine::Vec3 d = goal - start;
  // Outside these the square roots or the division give non-finite speeds.
  if (!(gravityY < 0.0f) || !(maxHeight > 0.0f) || !(d.y <= maxHeight)) return std::nullopt;
  const float vUp = std::sqrt(gravityY * -2.0f * maxHeight);
  const float vDown = std::sqrt((maxHeight - d.y) * (gravityY * -2.0f));
  // Rise plus fall. With gravity -9.81, an apex of 2 and a goal 1 below the start, vUp is about
  // 6.26 and vDown about 7.67, so the flight lasts about 1.42 s.
  const float flightTime = (vUp + vDown) / -gravityY;
  return engine::Vec3(d.x / flightTime, vUp, d.z / flightTime);
}

bool TestScript::LaunchAngle(float speed, float distance, float yOffset, float gravity, float& angle0, float& angle1) {
  angle0 = 0.0f;
  angle1 = 0.0f;
  const float speed2 = speed * speed;
  const float speed4 = speed2 * speed2;
  const float k = (distance * distance * gravity + speed2 * (yOffset + yOffset)) * gravity;
  // A negative value under the root means the target is out of reach. Speed 10, distance 5, offset
  // 0 and gravity 10 give k = 2500 against 10000, and angles of about 75 and 15 degrees.
  if (k > speed4) return false;
  const float root = std::sqrt(speed4 - k);
  angle0 = std::atan((speed2 + root) / (distance * gravity));
  angle1 = std::atan((speed2 - root) / (distance * gravity));
  return true;
}

float TestScript::LaunchSpeed(float distance, float yOffset, float gravity, float angle) {
  return std::sqrt(gravity) * distance * std::sqrt(1.0f / std::cos(angle)) /
         std::sqrt(2.0f * distance * std::sin(angle) + 2.0f * yOffset * std::cos(angle));
}

float TestScript::TimeOfFlight(float speed, float angle, float yOffset, float gravity) {
  // Vertical launch speed; the result is the later root of the height equation, the moment of
  // landing.
  const float s = std::sin(angle) * speed;
  return (s + std::sqrt(2.0f * gravity * yOffset + s * s)) / gravity;
}

std::vector<engine::Vec2> TestScript::ProjectileArcPoints(int iterations, float speed, float distance, float gravity,
                                                          float angle) {
  if (iterations <= 0) return {};  // the step x / n would divide by zero
  std::vector<engine::Vec2> points(static_cast<std::size_t>(iterations) + 1);
  for (int i = 0; i <= iterations; ++i) {
    const float px = distance / static_cast<float>(iterations) * static_cast<float>(i);
    const float t = px / (std::cos(angle) * speed);
    const float py = std::sin(angle) * speed * t + (-0.5f * gravity) * t * t;
    points[static_cast<std::size_t>(i)] = {px, py};
  }
  return points;
}

}  // namespace game
