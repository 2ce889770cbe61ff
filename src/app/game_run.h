// GameRun: everything one run of the game owns, in the order its teardown needs.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/replay_trace.h"
#include "app/stage_screenshots.h"
#include "app/trace_writer.h"
#include "content/data/game_data.h"
#include "content/game_assets.h"
#include "engine/app/window.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/world.h"
#include "game/audio/sound_event.h"
#include "platform/analytics_reporter.h"
#include "platform/clock.h"
#include "platform/vibrator.h"

namespace app {

class Bot;
class ReplayPlayer;
class RunLimits;
class RunStats;
class ScreenReport;

// Headless: game-time clock, analytics into the trace (or the durable queue when the options ask
// for it), no vibrator. In a window: the system clock, the durable analytics queue and the windowed vibrator of the
// build (windowed_vibrator.h).
class GameRun {
 public:
  // Builds the world with its systems and the services of the mode, and registers the scenes; a
  // windowed run also opens its window. The trace, if any, begins with the run's header. `replay`, if
  // given, is the recording whose input the run plays (its options are the replay's). None, with
  // `error` saying why, when the window cannot open.
  static std::unique_ptr<GameRun> Open(const Options& options, std::unique_ptr<TraceWriter> trace,
                                       content::GameData data, game::SoundEvent soundTable, std::string& error,
                                       std::unique_ptr<ReplayTrace> replay = nullptr);
  // Destroys the world's objects first; the members then go from the last to the first.
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Loads the start scene and plays until a limit of the options is reached. Returns the exit status:
  // 1 when the screenshot could not be written, else 0.
  int Play();
  // Runs `work` once the launch's frames have been shown (engine::Window::AfterLaunch); headless, at
  // once. For what the first frames can do without.
  void AfterLaunch(std::function<void()> work);
  // True while a web page's frames go on after Play returned; the run must then stay.
  bool IsStillPlaying() const { return window_ && window_->IsRunning(); }

  // For tests that look at what a picture was taken of.
  engine::World& world() { return world_; }
  content::GameAssets& assets() { return assets_; }
  // None without --screenshot-dir.
  StageScreenshots* stageScreenshots() const { return stageScreenshots_.get(); }

 private:
  GameRun(const Options& options, std::unique_ptr<TraceWriter> trace, content::GameData data,
          game::SoundEvent soundTable);
  // The systems that need the sound device, or the window, once they are open.
  void AddLateSystems(std::unique_ptr<engine::IAudioBackend> audio,
                      std::unique_ptr<platform::AnalyticsReporter> analytics);
  // Creates the services of the mode and lends them to the content with the scenes.
  void StartServices();
  void WriteRunHeader();

  const Options options_;
  // The teardown order: ~GameRun first destroys the world's objects, whose components point into all
  // of the members below; then the members go from the last to the first, each while the ones
  // declared before it, which it may use, still stand.
  std::unique_ptr<TraceWriter> trace_;                      // teardown's log lines still reach the trace
  std::unique_ptr<StageScreenshots> stageScreenshots_;      // none without --screenshot-dir
  content::GameAssets assets_;                              // the shared data assets
  engine::World world_;                                     // and its systems: UI, physics, audio, ...
  std::future<void> deviceClosed_;                          // the sound device closes as the window goes,
  std::future<void> analyticsClosed_;                       // and so does the analytics queue
  std::unique_ptr<engine::Window> window_;                  // window and GL context; none headless
  std::unique_ptr<platform::Clock> clock_;                  // the headless one reads the world's game time
  std::unique_ptr<platform::AnalyticsReporter> analytics_;  // the durable one stops its sending thread
  std::unique_ptr<platform::Vibrator> vibrator_;            // the windowed one drives the world's rumble
  std::unique_ptr<RunLimits> limits_;                       // what the frame loop asks before each frame
  std::unique_ptr<RunStats> stats_;                         // none unless --trace-stats
  std::unique_ptr<Bot> bot_;                                // none unless --autoplay
  std::unique_ptr<ScreenReport> screenReport_;              // what a web page may read; none headless
  std::unique_ptr<ReplayPlayer> replay_;                    // none unless --replay
  int status_ = 0;                                          // Play's result
};

}  // namespace app
