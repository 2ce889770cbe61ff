// The furnace's fire and smoke: dark when enabled, burning from each melting tick, out after the interval.
#include "game/forge/fireplace_behavior.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/app/headless_runtime.h"
#include "engine/core/world.h"
#include "engine/render/particle_simulation_system.h"
#include "engine/render/particle_system.h"

namespace game {
namespace {

class FireplaceTest : public ::testing::Test {
 protected:
  FireplaceTest() {
    world.Build([&] {
      furnace = &world.CreateObject("Furnace");
      fire = &world.CreateObject("Fire", furnace).AddComponent<engine::ParticleSystem>();
      smoke = &world.CreateObject("Smoke", furnace).AddComponent<engine::ParticleSystem>();
      // Playing from the start, as an effect authored to play on its own would.
      fire->settings.playOnAwake = true;
      smoke->settings.playOnAwake = true;
      fireplace = &furnace->AddComponent<FireplaceBehavior>();
      fireplace->fireParticle = fire;
      fireplace->smokeParticle = smoke;
      fireplace->fireInterval = 0.5f;
    });
  }
  bool Burning() const { return fire->IsEmitting() && smoke->IsEmitting(); }
  bool Out() const { return !fire->IsEmitting() && !smoke->IsEmitting(); }

  engine::World world;
  engine::ParticleSimulationSystem& particles = world.AddSystem<engine::ParticleSimulationSystem>();
  engine::HeadlessRuntime runtime{world};
  engine::SceneObject* furnace = nullptr;
  engine::ParticleSystem* fire = nullptr;
  engine::ParticleSystem* smoke = nullptr;
  FireplaceBehavior* fireplace = nullptr;
};

TEST_F(FireplaceTest, StandsDarkUntilTheFirstTick) {
  EXPECT_TRUE(Out());
  fireplace->EnableParticles();
  EXPECT_TRUE(Burning());
}

TEST_F(FireplaceTest, BurnsOutTheIntervalRoundedUpToWholeStepsAfterTheLastTick) {
  for (const auto& [interval, steps] : {std::pair{0.5f, 25}, {0.3f, 15}, {0.31f, 16}}) {
    fireplace->fireInterval = interval;
    fireplace->EnableParticles();
    runtime.Steps(steps - 1);
    EXPECT_TRUE(Burning()) << interval;
    runtime.Step();
    EXPECT_TRUE(Out()) << interval;
    EXPECT_FALSE(fireplace->fireCoroutine.IsRunning());
  }
}

TEST_F(FireplaceTest, NoIntervalPutsTheFireOutAtOnce) {
  fireplace->fireInterval = 0.0f;
  fireplace->EnableParticles();
  EXPECT_TRUE(Out());
}

TEST_F(FireplaceTest, EachTickRefillsTheRunningTimer) {
  fireplace->EnableParticles();
  runtime.Steps(20);
  fireplace->EnableParticles();
  // The refilled time is counted from the next step: a tick while burning adds one step.
  runtime.Steps(25);
  EXPECT_TRUE(Burning());
  runtime.Step();
  EXPECT_TRUE(Out());
}

TEST_F(FireplaceTest, AFurnaceEnabledAgainStartsDarkAndItsTimerRunsAgain) {
  fireplace->EnableParticles();
  runtime.Steps(5);
  furnace->SetActive(false);  // casting began while it burned
  furnace->SetActive(true);
  EXPECT_TRUE(Out());
  fireplace->EnableParticles();
  runtime.Steps(25);
  EXPECT_TRUE(Out()) << "a timer ended by the deactivation must not block the next one";
}

}  // namespace
}  // namespace game
