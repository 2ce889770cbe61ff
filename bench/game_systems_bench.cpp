// The game's hot paths on the shipped game at the moments they are busiest: routing a tap while
// the belt is full of items, simulating the fire, smoke and spill while the metal is poured, and
// the item pool's look-up as the pool grows.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "engine/render/particle_simulation_system.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_system.h"
#include "game/items/item_controller.h"
#include "game/items/pool_controller.h"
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
  int live = 0;
  for (const engine::ParticleSystem* system : particles.Systems()) live += system->particleCount();
  state.counters["particles"] = live;
}
BENCHMARK(BM_ParticlesWhilePouring)->Unit(benchmark::kMicrosecond);

// The level's pool hands out the oldest free item of a kind; here every item of the kind but the
// newest is busy, with the pool grown to the given size by taking items as the belt does.
void BM_PoolLookUpAsThePoolGrows(benchmark::State& state) {
  bench::PlayedGame game;
  while (game.Time() < 1.0) game.Step();
  game::PoolController* pool = nullptr;
  for (engine::SceneObject* root : game.world().RootObjects())
    if (auto found = root->GetComponentsInChildren<game::PoolController>(); !found.empty()) pool = found.front();
  if (pool == nullptr || pool->itemControllers.empty()) throw std::runtime_error("the level has no item pool");
  const game::ItemWithMetal kind = pool->itemControllers.back()->itemWithMetal;
  while (static_cast<long>(pool->itemControllers.size()) < state.range(0))
    pool->GetItemController(kind)->ChangeState(game::ItemState::InMove);
  for (auto _ : state) benchmark::DoNotOptimize(pool->GetItemController(kind));
  state.counters["pool"] = static_cast<double>(pool->itemControllers.size());
}
BENCHMARK(BM_PoolLookUpAsThePoolGrows)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kNanosecond);

}  // namespace
