// Game time in whole microseconds, and Time: the read-only view components use.
#pragma once

#include <cstdint>

namespace engine {

using Micros = std::int64_t;

constexpr Micros kFixedStepMicros = 20000;
constexpr Micros kMicrosPerSecond = 1000000;

constexpr double ToSeconds(Micros micros) { return static_cast<double>(micros) / kMicrosPerSecond; }
// Rounds to the nearest microsecond, so 0.3 s is exactly 15 physics steps.
Micros ToMicros(double seconds);

// Kept by the World; advanced only by World::RunFrame.
struct GameClock {
  Micros time = 0;       // game time of the current frame
  Micros fixedTime = 0;  // game time of the last physics step
  Micros deltaTime = 0;  // length of the current frame
  std::int64_t frameCount = 0;
  std::int64_t physicsStepCount = 0;
  bool inPhysicsStep = false;
};

class Time {
 public:
  static constexpr float fixedDeltaTime = 0.02f;  // seconds per physics step

  // Seconds of game time of the current frame (of the current step inside FixedUpdate).
  static double time();
  static Micros timeMicros();
  // Seconds the current frame advanced; fixedDeltaTime inside FixedUpdate and physics steps.
  static float deltaTime();
  static double fixedTime();
  static std::int64_t frameCount();

 private:
  static const GameClock& Clock();
};

}  // namespace engine
