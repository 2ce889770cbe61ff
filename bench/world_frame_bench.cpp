// Cost of one world frame: per-frame components, waiting sequences, components waiting to start
// on inactive objects (a level's pooled items), object churn, and walking the root objects.
#include <benchmark/benchmark.h>

#include <tuple>

#include "engine/app/headless_runtime.h"
#include "engine/core/world.h"

namespace {

class Spinner : public engine::Component {
 public:
  void Update() override { transform().Rotate({0.0f, 1.0f, 0.0f}); }
};

class Ticker : public engine::Component {
 public:
  engine::Sequence Tick() {
    for (;;) co_await engine::Wait(0.1);
  }
  void Start() override { std::ignore = StartSequence(Tick()); }
};

// Components that update every frame.
void BM_FrameWithUpdatingComponents(benchmark::State& state) {
  engine::World world;
  engine::HeadlessRuntime runtime(world);
  for (int i = 0; i < state.range(0); ++i) world.CreateObject().AddComponent<Spinner>();
  runtime.Step();
  for (auto _ : state) runtime.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(100)->Arg(1000)->Arg(10000);

// Sequences waiting on a timer, a fifth of them resuming each frame.
void BM_FrameWithWaitingSequences(benchmark::State& state) {
  engine::World world;
  engine::HeadlessRuntime runtime(world);
  for (int i = 0; i < state.range(0); ++i) {
    world.CreateObject().AddComponent<Ticker>();
    if (i % 5 == 4) runtime.Step();  // spread the resume times
  }
  runtime.Step();
  for (auto _ : state) runtime.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithWaitingSequences)->Arg(100)->Arg(1000)->Arg(10000);

// Objects created and destroyed every frame among a steady population.
void BM_FrameWithObjectChurn(benchmark::State& state) {
  engine::World world;
  engine::HeadlessRuntime runtime(world);
  for (int i = 0; i < 1000; ++i) world.CreateObject().AddComponent<Spinner>();
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) world.Destroy(world.CreateObject());
    runtime.Step();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithObjectChurn)->Arg(10)->Arg(100);

// Inactive objects whose components have not started yet, as the pooled items of a level wait.
void BM_FrameWithInactiveObjectsWaitingToStart(benchmark::State& state) {
  engine::World world;
  engine::HeadlessRuntime runtime(world);
  for (int i = 0; i < state.range(0); ++i) {
    engine::SceneObject& pooled = world.CreateObject();
    pooled.AddComponent<Spinner>();
    pooled.SetActive(false);
  }
  runtime.Step();
  for (auto _ : state) runtime.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithInactiveObjectsWaitingToStart)->Arg(100)->Arg(1000);

// The renderer and the particles walk the root objects each frame; the tree rarely changes.
void BM_RootObjectsOfAnUnchangedTree(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < state.range(0); ++i) world.CreateObject("child", &world.CreateObject());
  std::size_t seen = 0;
  for (auto _ : state) {
    for (engine::SceneObject* root : world.RootObjects()) seen += root->name().size();
    benchmark::DoNotOptimize(seen);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RootObjectsOfAnUnchangedTree)->Arg(100)->Arg(1000);

}  // namespace
