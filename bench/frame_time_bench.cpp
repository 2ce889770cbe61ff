// Frame times of the game in a 720 x 1280 window while the perfect bot collects, and at the prize:
// from the start of a frame until its picture is finished (glFinish), without the wait that paces
// frames to the display. Under SDL's offscreen driver Mesa draws in software. Reports the median, the 99th
// percentile and the longest frame after the first second, and how often the renderer drew its
// kept picture of the still meshes again, and how many frames put the interface's kept picture on the screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/world_system.h"
#include "engine/render/render_system.h"
#include "played_game.h"

namespace {

using Clock = std::chrono::steady_clock;

// A frame begins with the world's frame, after the wait that paces it, and ends once its picture is
// finished. Added last, so its Render runs after the renderer's.
class FrameTimer final : public engine::WorldSystem {
 public:
  FrameTimer(engine::World& world, std::vector<double>& milliseconds)
      : WorldSystem(world), milliseconds_(milliseconds) {}
  void BeginFrame() override { start_ = Clock::now(); }
  void Render() override {
    glFinish();
    milliseconds_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start_).count());
  }

 private:
  Clock::time_point start_;
  std::vector<double>& milliseconds_;
};

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// Times `state.range(0)` frames of `game` after `warmUpFrames`, the bot playing.
void TimeWindowedFrames(benchmark::State& state, bench::PlayedGame& game, int warmUpFrames) {
  const int frames = static_cast<int>(state.range(0));
  std::vector<double> milliseconds;
  game.world().AddSystem<FrameTimer>(milliseconds);
  game.RunWindowed([&] { return static_cast<int>(milliseconds.size()) < warmUpFrames + frames; });
  milliseconds.erase(milliseconds.begin(), milliseconds.begin() + warmUpFrames);
  const double median = Percentile(milliseconds, 0.5);
  state.SetIterationTime(median / 1000.0);
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
  state.counters["max_ms"] = *std::max_element(milliseconds.begin(), milliseconds.end());
  if (const auto* render = game.world().GetSystem<engine::RenderSystem>()) {
    state.counters["still_scene_builds"] = render->stillSceneBuildCount();
    state.counters["still_scene_mends"] = render->stillSceneMendCount();
    state.counters["ui_kept_frames"] = render->uiKeptFrameCount();
  }
}

void BM_WindowedFrameWhileCollecting(benchmark::State& state) {
  for (auto _ : state) {
    bench::PlayedGame game(720, 1280);
    TimeWindowedFrames(state, game, 60);
  }
}
BENCHMARK(BM_WindowedFrameWhileCollecting)->Arg(600)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The prize view, where the statuette's metal fills much of the picture, once the camera's second
// of flight to it is over; the view lasts five seconds, which the frames timed fit in.
void BM_WindowedFrameAtThePrize(benchmark::State& state) {
  for (auto _ : state) {
    bench::PlayedGame game(720, 1280);
    if (!game.PlayUntil(1, "prize")) {
      state.SkipWithError("the bot did not reach the prize");
      return;
    }
    TimeWindowedFrames(state, game, 70);
  }
}
BENCHMARK(BM_WindowedFrameAtThePrize)->Arg(150)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
