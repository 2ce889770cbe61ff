// The headless game systems for tests.
#include "support/game_systems.h"

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/simulated_audio_backend.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/render/particle_simulation_system.h"
#include "engine/ui/ui_system.h"

namespace content::testing {

// Registers four systems on the caller's world in a fixed sequence, UI first and audio last. The
// audio system is handed its own simulated backend. Nothing here guards against a second call.
void AddGameSystems(engine::World& world) {
  world.AddSystem<engine::UiSystem>();
  world.AddSystem<engine::PhysicsSystem>();
  world.AddSystem<engine::ParticleSimulationSystem>();
  world.AddSystem<engine::AudioSystem>(std::make_unique<engine::SimulatedAudioBackend>());
}

}  // namespace content::testing
