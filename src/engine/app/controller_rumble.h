// ControllerRumble: buzzes of the first connected game controller, timed in game time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/app/rumble_pattern.h"
#include "engine/core/world_system.h"

namespace engine {

// Without a controller every call does nothing. Patterns are those of RumblePattern.
class ControllerRumble final : public WorldSystem {
 public:
  explicit ControllerRumble(World& world);
  ~ControllerRumble() override;

  bool HasController();
  void Rumble(std::int64_t milliseconds);
  void Play(const std::vector<std::int64_t>& pattern, int repeat);
  void Stop();

  void BeginFrame() override;

 private:
  void* Controller();  // SDL_GameController*, opened on first use
  void Buzz(std::int64_t milliseconds);

  void* controller_ = nullptr;
  bool subsystemStarted_ = false;
  RumblePattern pattern_;
};

}  // namespace engine
