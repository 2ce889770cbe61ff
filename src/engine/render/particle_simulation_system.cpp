// The frame hook that advances particle systems, and their registration.
#include "engine/render/particle_simulation_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace engine {

// Keeps a list of particle systems and advances each one once per frame by the frame's game time.
// The constructor collects those already enabled, and later ones add themselves from OnEnable or
// Play, so Register skips a system it already holds. OnDisable takes them out again.
ParticleSimulationSystem::ParticleSimulationSystem(World& world) : WorldSystem(world) {
  for (SceneObject* root : world.RootObjects()) {
    for (ParticleSystem* system : root->GetComponentsInChildren<ParticleSystem>()) {
      if (!system->IsActiveAndEnabled()) continue;
      // Without this back pointer, OnDisable would have nothing to unregister from.
      system->system_ = this;
      Register(*system);
    }
  }
}

std::vector<ParticleSystem*> ParticleSimulationSystem::Systems() const {
  std::vector<ParticleSystem*> live;
  for (const Ref<ParticleSystem>& system : systems_) {
    if (system) live.push_back(system.Get());
  }
  return live;
}

void ParticleSimulationSystem::LateUpdate() {
  // Empty references must go first, because the loop below dereferences every entry.
  std::erase_if(systems_, [](const Ref<ParticleSystem>& system) { return !system; });
  const double seconds = ToSeconds(world().clock().deltaTime);
  for (const Ref<ParticleSystem>& system : systems_) system->Simulate(seconds, gravity_);
}

void ParticleSimulationSystem::Register(ParticleSystem& system) {
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.emplace_back(system);
}

void ParticleSimulationSystem::Unregister(ParticleSystem& system) {
  std::erase_if(systems_, [&](const Ref<ParticleSystem>& entry) { return entry.Get() == &system || !entry; });
}

}  // namespace engine
