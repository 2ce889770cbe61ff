// ParticleSimulationSystem: advances the world's particle systems by each frame's game time.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world_system.h"

namespace engine {

class ParticleSystem;

// Add it with world.AddSystem<ParticleSimulationSystem>(); particle systems already enabled then
// join at once. Particles advance in LateUpdate (after Update and the timed waits), so a
// component reading particleCount() in Update sees the state the previous frame left.
class ParticleSimulationSystem final : public WorldSystem {
 public:
  explicit ParticleSimulationSystem(World& world);

  // World-space acceleration that gravityModifier scales; Earth's by default.
  const Vec3& gravity() const { return gravity_; }
  void SetGravity(const Vec3& gravity) { gravity_ = gravity; }

  // Enabled particle systems on active objects, in the order they were enabled (for drawing).
  std::vector<ParticleSystem*> Systems() const;

  void LateUpdate() override;

 private:
  friend class ParticleSystem;

  void Register(ParticleSystem& system);
  void Unregister(ParticleSystem& system);

  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace engine
