// GameRun: the world and its systems, the services of the mode, and the run loop.
#include "app/game_run.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <future>
#include <thread>
#include <utility>

#include "app/analytics_setup.h"
#include "app/app_icon.h"
#include "app/autoplay_bot.h"
#include "app/chaos_bot.h"
#include "app/late_analytics_reporter.h"
#include "app/replay_player.h"
#include "app/run_header.h"
#include "app/run_limits.h"
#include "app/run_stats.h"
#include "app/screen_report.h"
#include "app/windowed_vibrator.h"
#include "content/scenes/start_scene.h"
#include "engine/app/headless_runtime.h"
#include "engine/audio/audio_backend_factory.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/late_device_backend.h"
#include "engine/physics/physics_system.h"
#include "engine/render/particle_simulation_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "platform/game_time_clock.h"
#include "platform/services.h"
#include "platform/system_clock.h"

namespace app {
namespace {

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

std::unique_ptr<GameRun> GameRun::Open(const Options& options, std::unique_ptr<TraceWriter> trace,
                                       content::GameData data, game::SoundEvent soundTable, std::string& error,
                                       std::unique_ptr<ReplayTrace> replay) {
  std::unique_ptr<GameRun> run(new GameRun(options, std::move(trace), std::move(data), std::move(soundTable)));
  // The sound device opens on a thread of its own while the window opens, and the world takes it
  // when it is open: the first frames need not wait for it. The durable analytics queue opens once
  // the launch's frames have been shown; the launch's events wait for it (events that go to the
  // trace go at once). Without threads (a web page) both open after the window.
  const engine::AudioBackendKind audioKind = AudioKind(options);
  const bool aside = !options.headless && std::thread::hardware_concurrency() > 1;
  std::future<std::unique_ptr<engine::IAudioBackend>> device =
      std::async(aside ? std::launch::async : std::launch::deferred,
                 [audioKind] { return engine::CreateAudioBackend(audioKind); });
  if (!options.screenshotDir.empty()) {
    run->stageScreenshots_ = StageScreenshots::Open(options.screenshotDir, error);
    if (!run->stageScreenshots_) return nullptr;
  }
  if (!options.headless) {
    constexpr int kIconPixels = 64;
    engine::WindowSettings settings{.icon = DrawAppIcon(kIconPixels)};
    if (options.windowSize) {
      settings.width = options.windowSize->first;
      settings.height = options.windowSize->second;
    }
    run->window_ = engine::OpenWindow(run->world_, settings, error);
    if (!run->window_) return nullptr;
  }
  const bool lateDevice = aside && audioKind == engine::AudioBackendKind::Device;
  std::unique_ptr<platform::AnalyticsReporter> analytics;
  if (aside && UsesDurableAnalytics(options)) {
    auto late = std::make_unique<LateAnalyticsReporter>([options] { return OpenAnalytics(options); });
    run->AfterLaunch([queue = late.get()] { queue->OpenAside(); });
    analytics = std::move(late);
  } else {
    analytics = OpenAnalytics(options);
  }
  run->AddLateSystems(lateDevice ? std::make_unique<engine::LateDeviceBackend>(std::move(device)) : device.get(),
                      std::move(analytics));
  if (replay) {
    const bool limited = options.levels || options.timeLimitSeconds || options.frames;
    run->replay_ = std::make_unique<ReplayPlayer>(run->world_, std::move(*replay), !limited);
  }
  run->WriteRunHeader();
  run->StartServices();
  return run;
}

void GameRun::AfterLaunch(std::function<void()> work) {
  if (window_) {
    window_->AfterLaunch(std::move(work));
  } else {
    work();
  }
}

void GameRun::WriteRunHeader() {
  if (!trace_) return;
  const engine::Vec2 canvas =
      window_ ? engine::Vec2(window_->screenSize()) : world_.GetSystem<engine::UiSystem>()->screenSize();
  trace_->WriteHeader(RunHeader::Of(options_, canvas).ToTraceFields());
}

GameRun::GameRun(const Options& options, std::unique_ptr<TraceWriter> trace, content::GameData data,
                 game::SoundEvent soundTable)
    : options_(options), trace_(std::move(trace)), assets_(std::move(data), std::move(soundTable)) {
  // Input first: pointer events reach the widgets before the frame's steps.
  world_.AddSystem<engine::UiSystem>();
  world_.AddSystem<engine::PhysicsSystem>();
  // Particles run in every mode: the game reads their live counts.
  world_.AddSystem<engine::ParticleSimulationSystem>();
}

void GameRun::AddLateSystems(std::unique_ptr<engine::IAudioBackend> audio,
                             std::unique_ptr<platform::AnalyticsReporter> analytics) {
  world_.AddSystem<engine::AudioSystem>(std::move(audio));
  // Draws only once a window's context is attached, so headless runs skip it.
  if (!options_.headless) {
    auto& render = world_.AddSystem<engine::RenderSystem>();
    render.quality = options_.graphics;
  }
  analytics_ = std::move(analytics);
}

GameRun::~GameRun() {
  world_.DestroyAll();
  // Closing the sound device takes a while, and so does closing the window; so does writing the
  // analytics queue's last events and closing it (opening it first, in a run that ended with its
  // launch). None needs the others, and nothing reports an event once the world's objects are gone.
  if (!window_ || std::thread::hardware_concurrency() <= 1) return;
  auto* audio = world_.GetSystem<engine::AudioSystem>();
  deviceClosed_ =
      std::async(std::launch::async, [device = audio ? audio->TakeBackend() : nullptr]() mutable { device.reset(); });
  analyticsClosed_ =
      std::async(std::launch::async, [analytics = std::move(analytics_)]() mutable { analytics.reset(); });
}

void GameRun::StartServices() {
  if (options_.headless) {
    clock_ = std::make_unique<platform::GameTimeClock>(world_.clock());
    vibrator_ = std::make_unique<platform::NullVibrator>();
  } else {
    clock_ = std::make_unique<platform::SystemClock>();
    vibrator_ = OpenWindowedVibrator(world_);
  }
  content::RegisterGameScenes(world_.sceneManager(), assets_,
                              platform::Services{.clock = *clock_, .analytics = *analytics_, .vibrator = *vibrator_});
}

int GameRun::Play() {
  // The loop's state lives in the run: a web page's frames go on after this call has returned.
  limits_ = std::make_unique<RunLimits>(options_.timeLimitSeconds, options_.levels, options_.frames);
  if (options_.traceStats) stats_ = std::make_unique<RunStats>(world_);
  const std::uint64_t botSeed = options_.seed.value_or(0);
  if (options_.autoplay == AutoplayMode::Chaos) {
    bot_ = std::make_unique<ChaosBot>(world_, assets_, botSeed);
  } else if (options_.autoplay != AutoplayMode::Off) {
    bot_ = std::make_unique<AutoplayBot>(world_, assets_, options_.autoplay, botSeed);
  }
  // Asked once before each frame: the bot's pointer events join that frame's input. A run whose
  // trace is lost stops: its purpose was the trace.
  auto keepRunning = [this] {
    if (stats_) stats_->OnLevelsFinished(limits_->finishedLevels());
    if (limits_->Reached(world_) || (trace_ && !trace_->ok())) return false;
    if (replay_ && replay_->Finished()) return false;
    // A paused game is out of the player's sight, and of the bot's.
    if (bot_ && !world_.IsPaused()) bot_->BeforeFrame();
    if (replay_) replay_->BeforeFrame();
    return true;
  };
  world_.sceneManager().LoadScene(content::kStartSceneName);
  if (window_) screenReport_ = std::make_unique<ScreenReport>(world_, assets_);
  if (!window_) {
    engine::HeadlessRuntime runtime(world_);
    while (keepRunning()) {
      if (replay_) {
        world_.RunFrame(replay_->FrameLength());
      } else {
        runtime.Step();
      }
    }
  } else {
    auto* render = world_.GetSystem<engine::RenderSystem>();
    if (stageScreenshots_) {
      render->afterDraw = [this, render] { stageScreenshots_->AfterFrame(*render, world_.clock().physicsStepCount); };
    }
    // The last frame, however the run ended: a limit, Esc, a closed window, SIGINT or SIGTERM.
    auto writeScreenshot = [this, render] {
      if (stageScreenshots_) {
        stageScreenshots_->Finish(*render);
        if (!stageScreenshots_->ok()) {
          std::fprintf(stderr, "scrapcast: %s\n", stageScreenshots_->error().c_str());
          status_ = 1;
        }
      }
      if (options_.screenshotPath.empty()) return;
      if (std::string problem; !render->WriteScreenshot(options_.screenshotPath, problem)) {
        std::fprintf(stderr, "scrapcast: %s\n", problem.c_str());
        status_ = 1;
      }
    };
    // Without a picture to take, the last frame need not be drawn again on the way out.
    const bool picture = stageScreenshots_ || !options_.screenshotPath.empty();
    window_->Run(keepRunning, picture ? std::function<void()>(writeScreenshot) : std::function<void()>());
  }
  if (trace_ && !trace_->ok()) {
    std::fprintf(stderr, "scrapcast: %s\n", trace_->error().c_str());
    status_ = 1;
  }
  return status_;
}

}  // namespace app
