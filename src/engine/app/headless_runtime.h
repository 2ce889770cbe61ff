// HeadlessRuntime: drives a world one physics step per frame, with no window or device.
#pragma once

#include <functional>

#include "engine/core/world.h"

namespace engine {

// Every frame lasts exactly one physics step, so a run is the same for the same seed.
class HeadlessRuntime {
 public:
  explicit HeadlessRuntime(World& world) : world_(world) {}

  World& world() const { return world_; }

  // One frame of Time::fixedDeltaTime.
  void Step();
  void Steps(int count);
  // Runs whole frames until at least `seconds` more of game time have passed.
  void RunFor(double seconds);
  // Runs frames until `condition` holds (checked before each frame); false if `maxSeconds` of game
  // time passed first.
  bool RunUntil(const std::function<bool()>& condition, double maxSeconds);

 private:
  World& world_;
};

}  // namespace engine
