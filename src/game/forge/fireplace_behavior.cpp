// The furnace's effects and their burn-out timer.
#include "game/forge/fireplace_behavior.h"

#include "engine/core/game_clock.h"
#include "engine/core/reference_check.h"
#include "engine/render/particle_system.h"

namespace game {
namespace {

// Time left within this of zero is used up, so that 0.5 s lasts 25 steps despite float rounding.
constexpr float kTimeTolerance = 1e-5f;

}  // namespace

void FireplaceBehavior::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("fireParticle", fireParticle);
  check.Require("smokeParticle", smokeParticle);
}

void FireplaceBehavior::Awake() {
  // The furnace alone decides when its effects play; enabled with it, they would light by themselves.
  if (fireParticle) fireParticle->settings.playOnAwake = false;
  if (smokeParticle) smokeParticle->settings.playOnAwake = false;
}

void FireplaceBehavior::OnEnable() { DisableParticles(); }

void FireplaceBehavior::EnableParticles() {
  fireTimeLeft = fireInterval;
  // Played before the timer's first check, so that with no interval left that check puts them out.
  if (smokeParticle) smokeParticle->Play();
  if (fireParticle) fireParticle->Play();
  StartFireCoroutine();
}

void FireplaceBehavior::DisableParticles() {
  if (smokeParticle) smokeParticle->Stop();
  if (fireParticle) fireParticle->Stop();
}

void FireplaceBehavior::StartFireCoroutine() {
  // A timer ended by the furnace's deactivation no longer runs, so the next tick starts a new one.
  if (fireCoroutine.IsRunning()) return;
  fireCoroutine = StartSequence(FireSmokeParticlesTimerCoroutine());
}

engine::Sequence FireplaceBehavior::FireSmokeParticlesTimerCoroutine() {
  while (fireTimeLeft > kTimeTolerance) {
    fireTimeLeft -= engine::Time::fixedDeltaTime;
    co_await engine::NextPhysicsStep();
  }
  DisableParticles();
  fireCoroutine = {};
}

}  // namespace game
