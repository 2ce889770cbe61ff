// PlayedGame: the shipped game, headless with the built-in data, played by the perfect bot.
#pragma once

#include <functional>
#include <memory>

#include "app/autoplay_bot.h"
#include "content/game_assets.h"
#include "engine/app/headless_runtime.h"
#include "engine/app/window.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "platform/analytics_reporter.h"
#include "platform/game_time_clock.h"
#include "platform/vibrator.h"

namespace bench {

// The world, systems, services and scenes of a headless run, as the program sets them up, with the
// perfect bot of a seed; the start scene is loaded.
class PlayedGame {
 public:
  explicit PlayedGame(std::uint64_t seed = 1);
  // The same game drawn in a window of the given size (SDL's offscreen driver draws without a display).
  PlayedGame(int width, int height, std::uint64_t seed = 1);
  ~PlayedGame();

  // One frame with the bot's presses; or without them, as if the player stopped.
  void Step() {
    bot_->BeforeFrame();
    runtime_.Step();
  }
  void StepUnplayed() { runtime_.Step(); }
  // Plays until the given stage of the given level begins; false if it does not within ten minutes.
  bool PlayUntil(int level, const char* stage);
  double Time() const;
  // A windowed game's frames with the real elapsed time, the bot playing, until `keepRunning` says
  // no before a frame. False without a window.
  bool RunWindowed(const std::function<bool()>& keepRunning);
  engine::World& world() { return world_; }

 private:
  std::unique_ptr<content::GameAssets> assets_;
  engine::TraceCapture trace_;
  engine::World world_;
  engine::HeadlessRuntime runtime_{world_};
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<platform::GameTimeClock> clock_;
  platform::NullAnalyticsReporter analytics_;
  platform::NullVibrator vibrator_;
  std::unique_ptr<app::AutoplayBot> bot_;

  void AddSystems();
  void Start(std::uint64_t seed);
};

}  // namespace bench
