// WindowedRuntime: runs a world in real time in an SDL window with an OpenGL ES 3.0 context.
// Mouse and touch become the same pointer events for the world's UiSystem, in drawable pixels with
// the origin at the bottom-left; the screen size goes to the UI and to every camera. F11 toggles
// fullscreen. The world is paused while the window is out of focus or minimised, or the app is in
// the background, and goes on where it was when it is back.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/app/launch_work.h"
#include "engine/app/window.h"
#include "engine/ui/pointer_event.h"

union SDL_Event;

namespace engine {

class WindowedRuntime final : public Window {
 public:
  // None, with `error` saying why, when no window or GL context can be made, or when there is no
  // display and SDL_VIDEODRIVER does not ask for a driver (SDL would fall back to its offscreen
  // driver and run with no window in sight).
  static std::unique_ptr<WindowedRuntime> Open(World& world, const WindowSettings& settings, std::string& error);
  ~WindowedRuntime() override;
  WindowedRuntime(const WindowedRuntime&) = delete;
  WindowedRuntime& operator=(const WindowedRuntime&) = delete;

  // Runs frames with the real elapsed time until the window is closed, Esc is pressed, SIGINT or
  // SIGTERM arrives (SDL turns both into a close), or `keepRunning` says no before a frame.
  // `atExit`, if given, runs once at the end with the world drawn as it was last shown and not yet
  // swapped (screenshots), however the run ended. Where presenting does not wait for the display
  // (no vsync), frames are held to the display's rate.
  void Run(const std::function<bool()>& keepRunning, const std::function<void()>& atExit = {}) override;
  // Run returns only after the last frame.
  bool IsRunning() const override { return false; }
  // The work runs in the paced wait before its frame, where there is one, and shortens it.
  void AfterLaunch(std::function<void()> work) override { launchWork_.Add(std::move(work)); }

  // Size of the drawable area in pixels.
  glm::ivec2 screenSize() const override;

 private:
  struct Platform;
  WindowedRuntime(World& world, std::unique_ptr<Platform> platform);
  // False when the run should end.
  bool HandleEvent(const ::SDL_Event& event);
  // False when the run should end; `waitWhilePaused` lets a paused game wait a while for an event.
  bool PumpEvents(bool waitWhilePaused = true);
  void ForwardPointer(const ::SDL_Event& event);
  void QueuePointer(const PointerEvent& event);
  void ApplyScreenSize();
  void ToggleFullscreen();
  // Pauses or resumes the world from what the window and the app were last told.
  void FollowActivity();
  // Game controllers are looked for once the game can be played: SDL's search takes a while.
  void StartControllers();

  World& world_;
  std::unique_ptr<Platform> platform_;
  bool focused_ = true;
  bool minimised_ = false;
  bool inBackground_ = false;
  bool resumed_ = false;              // the next frame's time starts now, not when the pause began
  std::map<int, Vec2> heldPointers_;  // pressed and not yet released, by pointer id: released on pausing
  LaunchWork launchWork_;
};

}  // namespace engine
