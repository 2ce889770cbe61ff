// ControllerRumble on SDL's game-controller API.
#include "engine/app/controller_rumble.h"

#include <SDL.h>

#include "engine/core/world.h"

namespace engine {
namespace {
// Finds a controller on demand and buzzes it, either once or along a pattern. Play starts a
// pattern at the current game time and BeginFrame sends the buzzes that have fallen due; Rumble
// and Stop drop the pattern first, so a replaced one never buzzes again.
constexpr Uint16 kStrength = 0xC000;
}  // namespace

ControllerRumble::ControllerRumble(World& world) : WorldSystem(world) {}

ControllerRumble::~ControllerRumble() {
  // The controller is closed before its subsystem shuts down, as the handle depends on it.
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void* ControllerRumble::Controller() {
  // A detached controller fails this test and starts a new search; its handle is kept until a
  // replacement has opened.
  if (controller_ && SDL_GameControllerGetAttached(static_cast<SDL_GameController*>(controller_))) return controller_;
  if (!subsystemStarted_) subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!subsystemStarted_) return nullptr;
  SDL_GameControllerUpdate();
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (!SDL_IsGameController(index)) continue;
    if (SDL_GameController* opened = SDL_GameControllerOpen(index)) {
      if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
      controller_ = opened;
      return controller_;
    }
  }
  return nullptr;
}

bool ControllerRumble::HasController() { return Controller() != nullptr; }

void ControllerRumble::Buzz(std::int64_t milliseconds) {
  if (milliseconds <= 0) return;
  if (auto* controller = static_cast<SDL_GameController*>(Controller())) {
    SDL_GameControllerRumble(controller, kStrength, kStrength, static_cast<Uint32>(milliseconds));
  }
}

void ControllerRumble::Rumble(std::int64_t milliseconds) {
  pattern_ = {};
  Buzz(milliseconds);
}

void ControllerRumble::Play(const std::vector<std::int64_t>& pattern, int repeat) {
  pattern_ = RumblePattern(pattern, repeat, world().clock().time);
  // Advancing at once lets a pattern with no opening pause buzz now instead of a frame later.
  BeginFrame();
}

void ControllerRumble::Stop() {
  pattern_ = {};
  // Uses the open handle directly, so that stopping never searches for a device.
  if (auto* controller = static_cast<SDL_GameController*>(controller_)) SDL_GameControllerRumble(controller, 0, 0, 0);
}

void ControllerRumble::BeginFrame() {
  if (!pattern_.IsPlaying()) return;
  for (std::int64_t buzz : pattern_.Advance(world().clock().time)) Buzz(buzz);
}

}  // namespace engine
