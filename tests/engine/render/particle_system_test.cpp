// Particle systems on the headless frame loop: counts over time, bursts, lifetimes, stopping,
// caps, shapes, spaces and deterministic runs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/particle_simulation_system.h"
#include "engine/render/particle_system.h"

namespace engine {
namespace {

// Drives particle effects through a World in fixed steps and compares the live particles with
// counts and values worked out by hand. The fixture owns the world and its simulation system; a
// test adds an effect, adjusts its settings, then either steps frames so that rate and bursts
// emit, or calls Emit and inspects the particles before any time passes. Settings changed after
// AddEffect still count, because no frame has run yet. Two tests do without the fixture: one adds
// the system late, the other evaluates a gradient alone.
class ParticleTest : public ::testing::Test {
 protected:
  // An effect that only emits by rate, whose particles outlive the test unless told otherwise.
  ParticleSystem& AddEffect(float rate, float lifetime = 100.0f, bool playOnAwake = true) {
    // The settings are filled in inside the Build callback, so playOnAwake = false is there before
    // the effect could start by itself. The callback has to run before Build returns, or this
    // pointer would still be null.
    ParticleSystem* effect = nullptr;
    world.Build([&] {
      effect = &world.CreateObject("effect").AddComponent<ParticleSystem>();
      effect->settings.rateOverTime = rate;
      effect->settings.startLifetime = lifetime;
      effect->settings.playOnAwake = playOnAwake;
    });
    return *effect;
  }
  void RunSeconds(double seconds) {
    // Rounded, not cut off: a quotient such as 0.48 / 0.02 may land just under 24 in floating
    // point, and a lost step would shift the later counts. 2.5 s becomes 125 frames.
    const int steps = static_cast<int>(std::lround(seconds / 0.02));
    for (int i = 0; i < steps; ++i) world.RunFrame(kFixedStepMicros);
  }

  // Must stay above simulation: members are initialised in order of declaration, and the next
  // initialiser already calls AddSystem on this world.
  World world;
  ParticleSimulationSystem& simulation = world.AddSystem<ParticleSimulationSystem>();
};

TEST_F(ParticleTest, RateTimesTimeParticlesAreEmitted) {
  struct Case {
    float rate;
    double seconds;
    int expected;
  };
  // Emission has to carry its fraction from frame to frame: 7 per second is 0.14 a step, which
  // reaches 21 only over all 150 steps. One per second for 0.98 s stops just short of the first
  // whole particle, while 50 per second gives one in a single step.
  for (const Case& c : {Case{10.0f, 1.0, 10}, Case{10.0f, 2.5, 25}, Case{7.0f, 3.0, 21}, Case{50.0f, 0.02, 1},
                        Case{1.0f, 0.98, 0}, Case{1.0f, 4.0, 4}, Case{0.0f, 2.0, 0}}) {
    ParticleSystem& effect = AddEffect(c.rate);
    effect.settings.duration = 100.0f;
    RunSeconds(c.seconds);
    EXPECT_EQ(effect.particleCount(), c.expected) << c.rate << " per second for " << c.seconds << " s";
    world.Destroy(effect.sceneObject());
    world.RunFrame(0);
  }
}

TEST_F(ParticleTest, BurstsFireOncePerCycleAtTheirTimes) {
  ParticleSystem& effect = AddEffect(0.0f);
  effect.settings.duration = 1.0f;
  // The first burst gives 5 at 0 s; the second gives 3 at 0.5 s and 3 more 0.1 s later, so a whole
  // cycle adds 11.
  effect.settings.bursts = {{0.0f, 5, 1, 0.0f}, {0.5f, 3, 2, 0.1f}};
  // A frame fires what falls from its start up to, but not including, its end. The checks stand at
  // 0.02, 0.50, 0.52, 0.62, 1.00 and 1.02 s, close around the due times.
  RunSeconds(0.02);
  EXPECT_EQ(effect.particleCount(), 5);
  RunSeconds(0.48);
  EXPECT_EQ(effect.particleCount(), 5);  // the 0.5 s burst is not due before the frame that reaches it
  RunSeconds(0.02);
  EXPECT_EQ(effect.particleCount(), 8);
  RunSeconds(0.1);
  EXPECT_EQ(effect.particleCount(), 11);
  RunSeconds(0.38);
  EXPECT_EQ(effect.particleCount(), 11);
  RunSeconds(0.02);  // the next cycle begins with its burst at 0
  EXPECT_EQ(effect.particleCount(), 16);
  EXPECT_NEAR(effect.time(), 0.02, 1e-9);
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSystem& effect = AddEffect(10.0f, 1.0f);
  RunSeconds(1.0);
  EXPECT_EQ(effect.particleCount(), 10);
  // The counts fit births every 0.1 s: at 2.0 s those born from 1.1 to 2.0 live, and the one born
  // at 1.0 has just gone.
  for (int second = 0; second < 3; ++second) {
    RunSeconds(1.0);
    EXPECT_EQ(effect.particleCount(), 10) << "steady state is rate x lifetime";
  }
  for (const Particle& particle : effect.particles()) EXPECT_LT(particle.age, 1.0f);
}

TEST_F(ParticleTest, StopEndsEmissionAndLetsLiveParticlesFinish) {
  ParticleSystem& effect = AddEffect(10.0f, 1.0f);
  RunSeconds(2.0);
  effect.Stop();
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_FALSE(effect.IsEmitting());
  EXPECT_EQ(effect.particleCount(), 10);
  RunSeconds(0.5);
  EXPECT_EQ(effect.particleCount(), 5);
  RunSeconds(0.5);
  EXPECT_EQ(effect.particleCount(), 0);
  RunSeconds(1.0);
  EXPECT_EQ(effect.particleCount(), 0);

  effect.Play();
  RunSeconds(0.2);
  EXPECT_EQ(effect.particleCount(), 2);
  effect.Clear();
  EXPECT_EQ(effect.particleCount(), 0);
  EXPECT_TRUE(effect.IsPlaying());
}

TEST_F(ParticleTest, OneShotSystemStopsEmittingAfterItsDurationAndEndsWithItsLastParticle) {
  ParticleSystem& effect = AddEffect(10.0f, 0.5f);
  effect.settings.looping = false;
  effect.settings.duration = 1.0f;
  RunSeconds(1.0);
  // A one-shot system counts as playing until its last particle is gone, unlike after Stop, where
  // IsPlaying is false at once. Particles born at 0.6 to 1.0 s are alive here; the last has age
  // 0.48 at the second check and ends at 1.5 s.
  EXPECT_FALSE(effect.IsEmitting());
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_EQ(effect.particleCount(), 5);
  RunSeconds(0.48);
  EXPECT_EQ(effect.particleCount(), 1);
  EXPECT_TRUE(effect.IsPlaying());
  RunSeconds(0.02);
  EXPECT_EQ(effect.particleCount(), 0);
  EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleTest, NoMoreThanMaxParticlesLive) {
  ParticleSystem& effect = AddEffect(1000.0f);
  effect.settings.maxParticles = 20;
  // The burst alone asks for more than the cap, and with a lifetime of 100 s no place comes free
  // for the rate or the later Emit.
  effect.settings.bursts = {{0.0f, 50}};
  RunSeconds(1.0);
  EXPECT_EQ(effect.particleCount(), 20);
  effect.Emit(5);
  EXPECT_EQ(effect.particleCount(), 20);
}

TEST_F(ParticleTest, PlayOnAwakePlaysOnEveryActivationAndDeactivationClears) {
  SceneObject& object = world.CreateObject("fire");
  object.SetActive(false);
  ParticleSystem& effect = object.AddComponent<ParticleSystem>();
  effect.settings.rateOverTime = 10.0f;
  EXPECT_FALSE(effect.IsPlaying());
  object.SetActive(true);
  EXPECT_TRUE(effect.IsPlaying());
  RunSeconds(1.0);
  EXPECT_EQ(effect.particleCount(), 10);
  object.SetActive(false);
  EXPECT_EQ(effect.particleCount(), 0);
  EXPECT_FALSE(effect.IsPlaying());
  RunSeconds(1.0);
  object.SetActive(true);
  RunSeconds(0.5);
  // Five, not fifteen: activation starts from nothing, and the second spent inactive emitted
  // nothing.
  EXPECT_EQ(effect.particleCount(), 5);

  ParticleSystem& idle = AddEffect(10.0f, 100.0f, false);
  object.SetActive(false);
  RunSeconds(1.0);
  EXPECT_FALSE(idle.IsPlaying());
  EXPECT_EQ(idle.particleCount(), 0);
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticlesWithoutTouchingTheSharedRandom) {
  const auto run = [](std::uint64_t seed) {
    World other;
    other.AddSystem<ParticleSimulationSystem>();
    ParticleSystem& effect = other.CreateObject("sparks").AddComponent<ParticleSystem>();
    effect.settings.randomSeed = seed;
    effect.settings.rateOverTime = 30.0f;
    effect.settings.startSpeed = ParticleFloat(1.0f, 4.0f);
    effect.settings.startColor = ParticleColor(Color::Black(), Color::White());
    effect.settings.shape.type = ParticleShapeType::Sphere;
    for (int i = 0; i < 50; ++i) other.RunFrame(kFixedStepMicros);
    return effect.particles();
  };
  // Seeded alike, the shared generator must give the same value after a run as without one. If run
  // drew even one number from it, sharedNext would be a later value of the sequence.
  Random::Seed(42);
  const auto first = run(7);
  const float sharedNext = Random::Value();
  Random::Seed(42);
  EXPECT_EQ(Random::Value(), sharedNext);

  const auto second = run(7);
  const auto different = run(8);
  ASSERT_EQ(first.size(), 30u);
  ASSERT_EQ(second.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].position, second[i].position);
    EXPECT_EQ(first[i].color, second[i].color);
  }
  EXPECT_NE(first[0].position, different[0].position);
}

TEST_F(ParticleTest, StartValuesStayBetweenTheirBounds) {
  ParticleSystem& effect = AddEffect(0.0f);
  effect.settings.startLifetime = ParticleFloat(2.0f, 3.0f);
  effect.settings.startSize = ParticleFloat(0.1f, 0.2f);
  effect.settings.startSpeed = 2.0f;
  effect.settings.startColor = ParticleColor(Color(1, 0, 0, 1), Color(1, 1, 0, 1));
  effect.Emit(200);
  // Each starts at the far end, so the first particle replaces them. With 200 even draws, the
  // chance that none falls in the lowest tenth is 0.9 to the power 200, under one in a billion.
  float lowest = 1.0f, highest = 0.0f;
  for (const Particle& particle : effect.particles()) {
    EXPECT_GE(particle.lifetime, 2.0f);
    EXPECT_LT(particle.lifetime, 3.0f);
    EXPECT_GE(particle.size, 0.1f);
    EXPECT_LE(particle.size, 0.2f);
    EXPECT_NEAR(glm::length(particle.velocity), 2.0f, 1e-5f);
    EXPECT_EQ(particle.color.r, 1.0f);
    lowest = std::min(lowest, particle.color.g);
    highest = std::max(highest, particle.color.g);
  }
  EXPECT_LT(lowest, 0.1f);  // the draws spread over the range
  EXPECT_GT(highest, 0.9f);
}

TEST_F(ParticleTest, ShapesPlaceAndAimParticles) {
  struct Case {
    ParticleShapeType type;
    bool (*fits)(const Particle&);
  };
  const Case cases[] = {
      {ParticleShapeType::Point,
       [](const Particle& p) { return p.position == Vec3(0.0f) && std::abs(glm::length(p.velocity) - 1.0f) < 1e-5f; }},
      {ParticleShapeType::Sphere,
       [](const Particle& p) {
         // Velocity must point straight out from the centre, so its direction matches that of the
         // position.
         return glm::length(p.position) <= 2.0f + 1e-5f &&
                glm::dot(glm::normalize(p.velocity), glm::normalize(p.position)) > 0.9999f;
       }},
      {ParticleShapeType::Cone,
       [](const Particle& p) {
         // Particles start on a disc in the z = 0 plane and head within 30 degrees of +z.
         return std::abs(p.position.z) < 1e-6f && glm::length(p.position) <= 2.0f + 1e-5f &&
                math::Angle(p.velocity, Vec3(0, 0, 1)) <= 30.0f + 1e-3f;
       }},
      {ParticleShapeType::Box,
       [](const Particle& p) {
         return std::abs(p.position.x) <= 0.5f && std::abs(p.position.y) <= 1.0f && std::abs(p.position.z) <= 1.5f &&
                p.velocity == Vec3(0, 0, 1);
       }},
  };
  for (const Case& c : cases) {
    ParticleSystem& effect = AddEffect(0.0f);
    effect.settings.startSpeed = 1.0f;
    // Radius, angle and box size in that order: the box predicate's limits are half of 1, 2 and 3.
    effect.settings.shape = {c.type, 2.0f, 30.0f, Vec3(1.0f, 2.0f, 3.0f)};
    effect.Emit(100);
    for (const Particle& particle : effect.particles()) {
      ASSERT_TRUE(c.fits(particle)) << "shape " << static_cast<int>(c.type);
    }
  }
}

TEST_F(ParticleTest, GravityPullsAndSimulationSpaceDecidesWhetherParticlesFollowTheObject) {
  ParticleSystem& local = AddEffect(0.0f);
  ParticleSystem& global = AddEffect(0.0f);
  for (ParticleSystem* effect : {&local, &global}) {
    effect->settings.startSpeed = 0.0f;
    effect->settings.gravityModifier = 0.5f;
    effect->settings.shape.type = ParticleShapeType::Point;
  }
  global.settings.simulationSpace = ParticleSimulationSpace::World;
  // The modifier halves this to -5 per second squared, so the velocity is -5 after one second.
  simulation.SetGravity(Vec3(0.0f, -10.0f, 0.0f));
  local.Emit(1);
  global.Emit(1);
  RunSeconds(1.0);
  EXPECT_NEAR(local.particles()[0].velocity.y, -5.0f, 1e-4f);
  EXPECT_NEAR(global.particles()[0].velocity.y, -5.0f, 1e-4f);

  // No frame runs after the move: the local particle's position is taken through the new transform
  // at once, while the world one keeps its x of 0.
  for (ParticleSystem* effect : {&local, &global}) effect->transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
  EXPECT_NEAR(local.WorldPosition(local.particles()[0]).x, 10.0f, 1e-5f);
  EXPECT_NEAR(global.WorldPosition(global.particles()[0]).x, 0.0f, 1e-5f);
}

TEST(ParticleSimulationSystem, SystemsEnabledBeforeItWasAddedJoinIt) {
  LogCapture log;
  Log::SetConsoleEnabled(false);
  World world;
  ParticleSystem& effect = world.CreateObject("early").AddComponent<ParticleSystem>();
  effect.settings.rateOverTime = 10.0f;
  world.RunFrame(kFixedStepMicros);
  EXPECT_EQ(effect.particleCount(), 0);  // nothing advances it yet
  auto& simulation = world.AddSystem<ParticleSimulationSystem>();
  // Ten particles are due from here on: 50 steps of 0.02 s at 10 per second; the frame before the
  // system came adds none.
  effect.Play();
  for (int i = 0; i < 50; ++i) world.RunFrame(kFixedStepMicros);
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(effect.particleCount(), 10);
  EXPECT_EQ(simulation.Systems(), std::vector<ParticleSystem*>{&effect});
  world.Destroy(effect.sceneObject());
  world.RunFrame(kFixedStepMicros);
  // The system lists plain pointers, so a destroyed effect has to leave the list.
  EXPECT_TRUE(simulation.Systems().empty());
}

TEST(ParticleGradient, BlendsBetweenKeysAndHoldsTheEndKeysBeyondThem) {
  const ParticleGradient gradient({{0.2f, Color(1.0f, 0.0f, 0.0f, 1.0f)},
                                   {0.6f, Color(0.0f, 1.0f, 0.0f, 0.5f)},
                                   {1.0f, Color(0.0f, 0.0f, 1.0f, 0.0f)}});
  struct Case {
    float time;
    Color expected;
  };
  // 0.4 lies halfway between the keys at 0.2 and 0.6, so alpha is (1 + 0.5) / 2 = 0.75; 0 and 1.5
  // lie outside the keys.
  for (const Case& c : {Case{0.0f, {1, 0, 0, 1}}, Case{0.2f, {1, 0, 0, 1}}, Case{0.4f, {0.5f, 0.5f, 0, 0.75f}},
                        Case{0.6f, {0, 1, 0, 0.5f}}, Case{0.8f, {0, 0.5f, 0.5f, 0.25f}}, Case{1.0f, {0, 0, 1, 0}},
                        Case{1.5f, {0, 0, 1, 0}}}) {
    const Color got = gradient.Evaluate(c.time);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.time;
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.time;
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.time;
    EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << c.time;
  }
  EXPECT_EQ(ParticleGradient().Evaluate(0.5f), Color::White()) << "no keys leave the start colour as it is";
}

TEST_F(ParticleTest, ParticleShowsItsStartColourTimesTheGradientAtItsAge) {
  ParticleSystem& effect = AddEffect(0.0f, 1.0f, false);
  effect.settings.startColor = Color(0.5f, 1.0f, 1.0f, 1.0f);
  effect.settings.colorOverLifetime = {{{0.0f, Color::White()}, {1.0f, Color(1.0f, 0.0f, 0.0f, 0.0f)}}};
  effect.Emit(1);
  EXPECT_EQ(effect.CurrentColor(effect.particles().front()), Color(0.5f, 1.0f, 1.0f, 1.0f));
  // Emitted particles age although the effect is not playing. Halfway the gradient is (1, 0.5,
  // 0.5, 0.5), and times the start colour that makes 0.5 in each channel checked.
  RunSeconds(0.5);
  const Color halfway = effect.CurrentColor(effect.particles().front());
  EXPECT_NEAR(halfway.r, 0.5f, 1e-4f);
  EXPECT_NEAR(halfway.g, 0.5f, 1e-4f);
  EXPECT_NEAR(halfway.a, 0.5f, 1e-4f);
  EXPECT_EQ(effect.particles().front().color, Color(0.5f, 1.0f, 1.0f, 1.0f)) << "the start colour is kept";
}

}  // namespace
}  // namespace engine
