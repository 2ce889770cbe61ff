// Window: the real-time frame loop of a run that is seen, in a desktop window or on a web page's canvas.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/launch_frames.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/gl_device.h"

namespace engine {

struct WindowSettings {
  std::string title = "Scrapcast";
  int width = 540;  // a portrait phone at half size; a page's canvas follows the page instead
  int height = 960;
  RgbaImage icon = {};  // the window's icon, rows from the bottom; empty: the system's own
};

class Window {
 public:
  virtual ~Window() = default;

  // Runs frames with the real elapsed time until the player closes the game or `keepRunning` says
  // no before a frame. `atExit`, if given, runs once after the last frame with the world drawn as it
  // was last shown and not yet presented (screenshots), however the run ended. A desktop window
  // returns when the run has ended; a web page cannot wait, so it returns at once and the browser's
  // animation frames run the loop (see IsRunning).
  virtual void Run(const std::function<bool()>& keepRunning, const std::function<void()>& atExit = {}) = 0;
  // True while frames still come after Run returned: the page's loop has not ended.
  virtual bool IsRunning() const = 0;
  // Runs `work` once, on the loop's thread, before the first frame after the launch frames
  // (kLaunchFrames); at once when that frame has begun. A run that ends sooner never runs it.
  virtual void AfterLaunch(std::function<void()> work) = 0;
  // Size of the drawable area in pixels.
  virtual glm::ivec2 screenSize() const = 0;
};

// The window of this build: an SDL window on the desktop, the page's canvas on the web. None, with
// `error` saying why, when it or its OpenGL ES 3.0 context cannot be made.
std::unique_ptr<Window> OpenWindow(World& world, const WindowSettings& settings, std::string& error);

}  // namespace engine
