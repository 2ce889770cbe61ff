// WebRuntime: runs a world on a web page's canvas with a WebGL 2 (OpenGL ES 3.0) context, one frame
// per animation frame of the browser. Mouse and touch become the same pointer events for the
// world's UiSystem, in buffer pixels from the bottom-left; the canvas buffer follows the element's
// size on the page and the device pixel ratio.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/app/canvas_geometry.h"
#include "engine/app/launch_work.h"
#include "engine/app/window.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class WebRuntime final : public Window {
 public:
  // The canvas of the page is the element with id "canvas". None, with `error` saying why, when the
  // browser gives no WebGL 2 context.
  static std::unique_ptr<WebRuntime> Open(World& world, std::string& error);
  ~WebRuntime() override;
  WebRuntime(const WebRuntime&) = delete;
  WebRuntime& operator=(const WebRuntime&) = delete;

  // Starts the frame loop and returns; the runtime must outlive the loop (IsRunning).
  void Run(const std::function<bool()>& keepRunning, const std::function<void()>& atExit = {}) override;
  bool IsRunning() const override { return running_; }
  void AfterLaunch(std::function<void()> work) override { launchWork_.Add(std::move(work)); }
  glm::ivec2 screenSize() const override { return geometry_.pixels; }

 private:
  struct Context;
  WebRuntime(World& world, std::unique_ptr<Context> context);
  // One animation frame; false ends the loop.
  bool Frame(double nowMilliseconds);
  void FollowCanvasSize();
  void Queue(int pointer, PointerPhase phase, Vec2 css);
  void ListenToPointers();
  void End();

  World& world_;
  std::unique_ptr<Context> context_;
  CanvasGeometry geometry_;
  std::function<bool()> keepRunning_;
  std::function<void()> atExit_;
  bool running_ = false;
  bool mousePressed_ = false;
  double lastFrameMilliseconds_ = -1.0;
  long long frames_ = 0;
  LaunchWork launchWork_;
};

}  // namespace engine
