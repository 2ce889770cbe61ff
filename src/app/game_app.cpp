// RunGame: seeding, trace, the world and its systems, and the run loop.
#include "app/game_app.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "app/trace_writer.h"
#include "content/data/game_data_loader.h"
#include "content/data/level_preview.h"
#include "content/synth/sound_library.h"
#include "engine/audio/audio_backend_factory.h"
#include "engine/audio/audio_system.h"
#include "engine/app/controller_rumble.h"
#include "engine/app/headless_runtime.h"
#include "engine/app/windowed_runtime.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/ui/ui_system.h"
#include "game/audio/vibration_controller.h"
#include "platform/controller_vibrator.h"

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

// Loads and checks the data folder; prints every problem and gives none when there is one.
std::optional<content::GameData> LoadData(const std::string& directory) {
  content::GameDataLoadResult loaded = content::LoadGameData(directory);
  for (const std::string& error : loaded.errors) std::fprintf(stderr, "scrapcast: %s\n", error.c_str());
  if (!loaded.data) std::fprintf(stderr, "scrapcast: fix the data files in %s and start again\n", directory.c_str());
  return std::move(loaded.data);
}

int PrintLevels(const Options& options, const content::GameData& data) {
  const content::LevelRangeParse parsed = content::ParseLevelRange(options.generateLevels);
  if (!parsed.range) {
    std::fprintf(stderr, "scrapcast: --generate-levels %s: %s\n", options.generateLevels.c_str(), parsed.error.c_str());
    return 2;
  }
  content::WriteLevelPreview(std::cout, data, *parsed.range);
  std::cout.flush();
  return 0;
}

int ExportSounds(const std::string& directory) {
  const content::ExportResult result = content::ExportSounds(directory);
  for (const auto& path : result.written) std::printf("%s\n", path.c_str());
  if (!result.ok()) {
    std::fprintf(stderr, "scrapcast: %s\n", result.error.c_str());
    return 1;
  }
  return 0;
}

engine::AudioBackendKind AudioKind(const Options& options) {
  switch (options.audio) {
    case AudioMode::Device:
      return engine::AudioBackendKind::Device;
    case AudioMode::Simulated:
      return engine::AudioBackendKind::Simulated;
    case AudioMode::Off:
      return engine::AudioBackendKind::Off;
    case AudioMode::Default:
      break;
  }
  return options.headless ? engine::AudioBackendKind::Simulated : engine::AudioBackendKind::Device;
}

}  // namespace

int RunGame(const Options& options) {
  if (options.seed) {
    engine::Random::Seed(*options.seed);
  } else {
    engine::Random::SeedFromEntropy();
  }

  if (!options.exportSoundsDir.empty()) return ExportSounds(options.exportSoundsDir);
  const std::optional<content::GameData> data = LoadData(options.dataDir);
  if (!data) return 2;
  if (!options.generateLevels.empty()) return PrintLevels(options, *data);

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
  // Input first: pointer events reach the widgets before the frame's steps.
  world.AddSystem<engine::UiSystem>();
  world.AddSystem<engine::PhysicsSystem>();
  world.AddSystem<engine::AudioSystem>(engine::CreateAudioBackend(AudioKind(options)));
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
    platform::ControllerVibrator vibrator(world.AddSystem<engine::ControllerRumble>());
    game::VibrationController::SetVibrator(&vibrator);
    runtime->Run([&] { return !limits.Reached(world); });
    world.DestroyAll();
    game::VibrationController::SetVibrator(nullptr);
  }
  world.DestroyAll();
  engine::Log::SetConsoleEnabled(true);
  return 0;
}

}  // namespace app
