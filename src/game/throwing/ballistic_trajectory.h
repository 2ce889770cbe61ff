// Projectile maths of the throw: the velocity over an apex to a goal, and textbook arc formulas.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace game {

// The initial velocity that carries a body from `start` over an apex `maxHeight` above it down to
// `goal`, under the vertical gravity `gravityY` (negative, e.g. -9.81). None when no such arc
// exists: gravity not downward, a height not above 0, or a goal above the apex.
[[nodiscard]] std::optional<engine::Vec3> ThrowVelocity(const engine::Vec3& start, const engine::Vec3& goal,
                                                        float maxHeight, float gravityY);

// Textbook formulas in a vertical plane: x runs towards the target, y up, angles in radians,
// gravity a positive magnitude. No game code calls them; they are for tuning and tools.
class TestScript {
 public:
  TestScript() = delete;

  // The high and the low launch angle that reach a target `yOffset` above the launch point;
  // false, with both 0, when it is out of reach.
  static bool LaunchAngle(float speed, float distance, float yOffset, float gravity, float& angle0, float& angle1);
  // `yOffset`: the launch point's height above the target.
  static float LaunchSpeed(float distance, float yOffset, float gravity, float angle);
  // `yOffset`: the launch point's height above the landing point.
  static float TimeOfFlight(float speed, float angle, float yOffset, float gravity);
  // iterations + 1 points from (0, 0) to the horizontal distance; none for 0 iterations.
  static std::vector<engine::Vec2> ProjectileArcPoints(int iterations, float speed, float distance, float gravity,
                                                       float angle);
};

}  // namespace game
