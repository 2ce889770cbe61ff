// HeadlessRuntime: fixed frames of one physics step.
#include "engine/app/headless_runtime.h"

namespace engine {

// Advances the world by fixed steps; the other methods repeat Step, and the timed ones measure by
// the world's clock, not wall time.
void HeadlessRuntime::Step() { world_.RunFrame(kFixedStepMicros); }

void HeadlessRuntime::Steps(int count) {
  for (int i = 0; i < count; ++i) Step();
}

void HeadlessRuntime::RunFor(double seconds) {
  const Micros end = world_.clock().time + ToMicros(seconds);
  while (world_.clock().time < end) Step();
}

bool HeadlessRuntime::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
  const Micros end = world_.clock().time + ToMicros(maxSeconds);
  // The condition is tested before the time limit, so one that comes true on the last frame still
  // counts.
  while (!condition()) {
    if (world_.clock().time >= end) return false;
    Step();
  }
  return true;
}

}  // namespace engine
