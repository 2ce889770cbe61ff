// The game's hot paths on the shipped game at the moments they are busiest: routing a tap while
// the belt is full of items, and simulating the fire, smoke and spill while the metal is poured.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "engine/render/particle_simulation_system.h"
#include "engine/ui/ui_system.h"
#include "played_game.h"

namespace {

// A tap on a spot of the screen where nothing is: the ray still goes through the widgets and the
// physics world, as every tap's does.
void BM_PointerTapRoutingWhileCollecting(benchmark::State& state) {
  bench::PlayedGame game;
  while (game.Time() < 10.0) game.Step();
  auto& ui = *game.world().GetSystem<engine::UiSystem>();
  for (auto _ : state) {
    ui.Click({2.0f, 2.0f});
    ui.DispatchQueued();
  }
}
BENCHMARK(BM_PointerTapRoutingWhileCollecting)->Unit(benchmark::kMicrosecond);

// One frame's particle simulation a second into the first pour: the furnace's fire and smoke and
// the stream of metal.
void BM_ParticlesWhilePouring(benchmark::State& state) {
  bench::PlayedGame game;
  if (!game.PlayUntil(1, "casting")) throw std::runtime_error("the bot did not reach the pour");
  const double from = game.Time() + 1.0;
  while (game.Time() < from) game.Step();
  auto& particles = *game.world().GetSystem<engine::ParticleSimulationSystem>();
  for (auto _ : state) particles.LateUpdate();
}
BENCHMARK(BM_ParticlesWhilePouring)->Unit(benchmark::kMicrosecond);

}  // namespace
