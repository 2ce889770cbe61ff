// RunGame: seeding, trace, the world and its systems, and the run loop.
#include "app/game_app.h"

#include <cstdio>
#include <memory>

#include "app/trace_writer.h"
#include "engine/app/headless_runtime.h"
#include "engine/app/windowed_runtime.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace app {
namespace {

// Decides, once per frame, whether the run has reached one of its limits.
class RunLimits {
 public:
  explicit RunLimits(const Options& options) : options_(options) {}

  bool Reached(const engine::World& world) const {
    return options_.timeLimitSeconds && engine::ToSeconds(world.clock().time) >= *options_.timeLimitSeconds;
  }

 private:
  const Options& options_;
};

}  // namespace

int RunGame(const Options& options) {
  if (options.seed) {
    engine::Random::Seed(*options.seed);
  } else {
    engine::Random::SeedFromEntropy();
  }

  std::unique_ptr<TraceWriter> trace;
  if (!options.tracePath.empty()) {
    std::string error;
    trace = TraceWriter::Open(options.tracePath, error);
    if (!trace) {
      std::fprintf(stderr, "scrapcast: %s\n", error.c_str());
      return 2;
    }
    // Standard output then carries the trace alone; log lines are in it as `log` events.
    if (trace->writesToStandardOutput()) engine::Log::SetConsoleEnabled(false);
  }

  engine::World world;
  const RunLimits limits(options);
  if (options.headless) {
    engine::HeadlessRuntime runtime(world);
    while (!limits.Reached(world)) runtime.Step();
  } else {
    std::string error;
    auto runtime = engine::WindowedRuntime::Open(world, {}, error);
    if (!runtime) {
      std::fprintf(stderr, "scrapcast: %s\n", error.c_str());
      return 1;
    }
    runtime->Run([&] { return !limits.Reached(world); });
  }
  world.DestroyAll();
  engine::Log::SetConsoleEnabled(true);
  return 0;
}

}  // namespace app
