// Time reads the clock of the world that is currently running.
#include "engine/core/game_clock.h"

#include <cmath>

#include "engine/core/world.h"

namespace engine {

// Halves round away from zero, so a negative time mirrors its positive twin.
Micros ToMicros(double seconds) { return static_cast<Micros>(std::llround(seconds * kMicrosPerSecond)); }

const GameClock& Time::Clock() {
  // Stands in while no world is running: times and counts read zero.
  static const GameClock stopped;
  const World* world = World::Current();
  return world ? world->clock() : stopped;
}

double Time::time() {
  const GameClock& clock = Clock();
  return ToSeconds(clock.inPhysicsStep ? clock.fixedTime : clock.time);
}

Micros Time::timeMicros() {
  const GameClock& clock = Clock();
  return clock.inPhysicsStep ? clock.fixedTime : clock.time;
}

float Time::deltaTime() {
  const GameClock& clock = Clock();
  // The clock's deltaTime holds the whole frame even during a step. A frame of 16000 micros reads
  // 0.016 outside a step and 0.02 inside.
  return clock.inPhysicsStep ? fixedDeltaTime : static_cast<float>(ToSeconds(clock.deltaTime));
}

double Time::fixedTime() { return ToSeconds(Clock().fixedTime); }

std::int64_t Time::frameCount() { return Clock().frameCount; }

}  // namespace engine
