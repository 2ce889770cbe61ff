// Frame times of the game in a 720 x 1280 window while the perfect bot collects: from the start of
// a frame until its picture is finished (glFinish), without the wait that paces frames to the
// display. Under SDL's offscreen driver Mesa draws in software. Reports the median, the 99th
// percentile and the longest frame after the first second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/world_system.h"
#include "played_game.h"

namespace {

using Clock = std::chrono::steady_clock;

// Added last, so its Render runs after the renderer's: the frame's picture is finished there.
class FrameEnd final : public engine::WorldSystem {
 public:
  FrameEnd(engine::World& world, Clock::time_point& start, std::vector<double>& milliseconds)
      : WorldSystem(world), start_(start), milliseconds_(milliseconds) {}
  void Render() override {
    glFinish();
    milliseconds_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start_).count());
  }

 private:
  Clock::time_point& start_;
  std::vector<double>& milliseconds_;
};

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

void BM_WindowedFrameWhileCollecting(benchmark::State& state) {
  constexpr int kWarmUpFrames = 60;
  const int frames = static_cast<int>(state.range(0));
  for (auto _ : state) {
    bench::PlayedGame game(720, 1280);
    Clock::time_point start;
    std::vector<double> milliseconds;
    game.world().AddSystem<FrameEnd>(start, milliseconds);
    game.RunWindowed([&] {
      start = Clock::now();
      return static_cast<int>(milliseconds.size()) < kWarmUpFrames + frames;
    });
    milliseconds.erase(milliseconds.begin(), milliseconds.begin() + kWarmUpFrames);
    const double median = Percentile(milliseconds, 0.5);
    state.SetIterationTime(median / 1000.0);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
    state.counters["max_ms"] = *std::max_element(milliseconds.begin(), milliseconds.end());
  }
}
BENCHMARK(BM_WindowedFrameWhileCollecting)->Arg(600)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
