// RunGame: seeding, trace, the world and its systems, and the run loop.
#include "app/game_app.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "app/analytics_setup.h"
#include "app/controller_vibrator.h"
#include "app/run_limits.h"
#include "app/trace_writer.h"
#include "content/data/game_data_loader.h"
#include "content/data/level_preview.h"
#include "content/data/sound_table_loader.h"
#include "content/game_assets.h"
#include "content/scenes/start_scene.h"
#include "content/synth/sound_library.h"
#include "engine/app/controller_rumble.h"
#include "engine/app/headless_runtime.h"
#include "engine/app/windowed_runtime.h"
#include "engine/audio/audio_backend_factory.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/render/particle_simulation_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "game/audio/vibration_controller.h"
#include "platform/game_time_clock.h"
#include "platform/system_clock.h"

namespace app {
namespace {

// Loads and checks the data folder; prints every problem and gives none when there is one.
std::optional<content::GameData> LoadData(const std::string& directory) {
  content::GameDataLoadResult loaded = content::LoadGameData(directory);
  for (const std::string& error : loaded.errors) std::fprintf(stderr, "scrapcast: %s\n", error.c_str());
  if (!loaded.data) std::fprintf(stderr, "scrapcast: fix the data files in %s and start again\n", directory.c_str());
  return std::move(loaded.data);
}

std::optional<game::SoundEvent> LoadSounds(const std::string& directory, const content::SoundLibrary& sounds) {
  content::SoundTableLoadResult loaded = content::LoadSoundTable(directory, sounds);
  for (const std::string& error : loaded.errors) std::fprintf(stderr, "scrapcast: %s\n", error.c_str());
  if (!loaded.soundEvent)
    std::fprintf(stderr, "scrapcast: fix the sound table in %s and start again\n", directory.c_str());
  return std::move(loaded.soundEvent);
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
  std::optional<content::GameData> data = LoadData(options.dataDir);
  if (!data) return 2;
  if (!options.generateLevels.empty()) return PrintLevels(options, *data);
  const content::SoundLibrary sounds = content::SoundLibrary::Synthesize();
  std::optional<game::SoundEvent> soundTable = LoadSounds(options.dataDir, sounds);
  if (!soundTable) return 2;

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

  // Components point into the assets and the clocks: the world's objects go first (DestroyAll).
  content::GameAssets assets(std::move(*data), std::move(*soundTable));
  engine::World world;
  const platform::GameTimeClock gameTimeClock(world.clock());
  const platform::SystemClock systemClock;
  // Input first: pointer events reach the widgets before the frame's steps.
  world.AddSystem<engine::UiSystem>();
  world.AddSystem<engine::PhysicsSystem>();
  // Particles run in every mode: the game reads their live counts.
  world.AddSystem<engine::ParticleSimulationSystem>();
  world.AddSystem<engine::AudioSystem>(engine::CreateAudioBackend(AudioKind(options)));
  // Draws only once a window's context is attached, so headless runs skip it.
  if (!options.headless) world.AddSystem<engine::RenderSystem>();
  const RunLimits limits(options.timeLimitSeconds, options.levels);
  auto startGame = [&](const platform::Clock& clock) {
    content::RegisterGameScenes(world.sceneManager(), assets, clock);
    world.sceneManager().LoadScene(content::kStartSceneName);
  };

  int status = 0;
  if (options.headless) {
    engine::HeadlessRuntime runtime(world);
    startGame(gameTimeClock);
    while (!limits.Reached(world)) runtime.Step();
  } else if (std::string error; auto runtime = engine::WindowedRuntime::Open(world, {}, error)) {
    const WindowedAnalytics analytics;
    ControllerVibrator vibrator(world.AddSystem<engine::ControllerRumble>());
    game::VibrationController::SetVibrator(&vibrator);
    startGame(systemClock);
    auto* render = world.GetSystem<engine::RenderSystem>();
    bool screenshotFailed = false;
    // The frame that reaches a limit is the last one; it is written before it is shown.
    auto writeScreenshot = [&] {
      if (options.screenshotPath.empty() || !limits.Reached(world)) return;
      if (std::string problem; !render->WriteScreenshot(options.screenshotPath, problem)) {
        std::fprintf(stderr, "scrapcast: %s\n", problem.c_str());
        screenshotFailed = true;
      }
    };
    runtime->Run([&] { return !limits.Reached(world); }, writeScreenshot);
    if (screenshotFailed) status = 1;
    world.DestroyAll();
    game::VibrationController::SetVibrator(nullptr);
  } else {
    std::fprintf(stderr, "scrapcast: %s\n", error.c_str());
    status = 1;
  }
  world.DestroyAll();
  engine::Log::SetConsoleEnabled(true);
  return status;
}

}  // namespace app
