// FireplaceBehavior: the furnace's fire and smoke, burning while melting goes on and dying out after.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// Each melting tick calls EnableParticles: both effects play, and they stop fireInterval seconds
// (rounded up to whole physics steps) after the latest tick. Each enabling of the furnace starts
// with both stopped, so it stands dark until the first tick.
class FireplaceBehavior : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Takes playing on enabling away from both effects.
  void Awake() override;
  void OnEnable() override;

  // Plays the smoke, then the fire, and re-arms the burn-out timer.
  void EnableParticles();

  engine::Ref<engine::ParticleSystem> fireParticle;
  engine::Ref<engine::ParticleSystem> smokeParticle;
  float fireInterval = 0.5f;  // seconds the effects keep playing after the last tick
  engine::SequenceHandle fireCoroutine;
  float fireTimeLeft = 0.0f;

 private:
  void DisableParticles();
  void StartFireCoroutine();
  engine::Sequence FireSmokeParticlesTimerCoroutine();
};

}  // namespace game
