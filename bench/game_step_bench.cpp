// One whole engine step of the game (input, game logic, physics, triggers, audio, particles; no
// drawing) at the busiest moment of collecting: the last two seconds before the perfect bot fills
// the first level's basket, with the belt's items moving, a heap in the basket that new throws keep
// awake, and the basket checks due. Under callgrind, --toggle-collect=*MeasuredSteps* counts the
// instructions of these steps alone.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "played_game.h"

namespace {

constexpr int kLevel = 1;
constexpr double kSecondsBeforeFull = 2.0;
constexpr int kSteps = 100;  // two seconds of 0.02 s steps

// When the first level's basket is full: the moment its melting stage begins.
double FullBasketTime() {
  static const double time = [] {
    bench::PlayedGame scout;
    if (!scout.PlayUntil(kLevel, "melting")) throw std::runtime_error("the bot did not fill the basket");
    return scout.Time();
  }();
  return time;
}

[[gnu::noinline]] void MeasuredSteps(bench::PlayedGame& game, int steps) {
  for (int i = 0; i < steps; ++i) game.Step();
}

void BM_GameStepWhileCollecting(benchmark::State& state) {
  const double from = FullBasketTime() - kSecondsBeforeFull;
  bench::PlayedGame game;
  while (game.Time() < from) game.Step();
  for (auto _ : state) MeasuredSteps(game, 1);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameStepWhileCollecting)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

// The same steps in one run, for callgrind's instruction count per step.
void BM_GameStepsWhileCollectingAtOnce(benchmark::State& state) {
  const double from = FullBasketTime() - kSecondsBeforeFull;
  for (auto _ : state) {
    state.PauseTiming();
    bench::PlayedGame game;
    while (game.Time() < from) game.Step();
    state.ResumeTiming();
    MeasuredSteps(game, kSteps);
  }
  state.counters["steps"] = kSteps;
}
BENCHMARK(BM_GameStepsWhileCollectingAtOnce)->Iterations(1)->Unit(benchmark::kMillisecond);

// The first second of each later stage of the first level: the costs that every step pays, with
// little of the collecting stage's physics left.
void BM_GameStepAfterStageBegins(benchmark::State& state, const char* stage) {
  bench::PlayedGame game;
  if (!game.PlayUntil(kLevel, stage)) {
    state.SkipWithError("the bot did not reach the stage");
    return;
  }
  for (auto _ : state) MeasuredSteps(game, 1);
}
BENCHMARK_CAPTURE(BM_GameStepAfterStageBegins, melting, "melting")->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameStepAfterStageBegins, casting, "casting")->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameStepAfterStageBegins, breaking, "breaking")->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameStepAfterStageBegins, prize, "prize")->Iterations(50)->Unit(benchmark::kMicrosecond);

}  // namespace
