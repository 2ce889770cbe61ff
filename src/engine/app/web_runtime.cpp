// WebRuntime on emscripten's html5 API: WebGL 2 context, pointer events and the animation-frame loop.
#include "engine/app/web_runtime.h"

#include <emscripten/html5.h>

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/app/frame_trace.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

// In the page's JavaScript (web/page_library.js).
extern "C" void scrapcast_frame_shown(int frame, double workMilliseconds);

namespace engine {
namespace {

// Runs a world inside a web page. Open creates the WebGL context, sizes the canvas and registers
// the pointer callbacks; Run then hands Frame to the browser, which calls it until keepRunning_
// says no and End draws one last time. Pointer events arrive between frames and are queued for the
// UiSystem through geometry_, which FollowCanvasSize refreshes before each frame. The browser's
// callbacks hold a plain pointer to the runtime, so it must stay alive while they can fire.
constexpr const char* kCanvas = "#canvas";
constexpr int kMousePointer = 0;
constexpr int kFirstFinger = 1;

WebRuntime& Self(void* userData) { return *static_cast<WebRuntime*>(userData); }

}  // namespace

// Owns the WebGL context. Creation reports failure with a handle of zero or below, so only a
// positive one is destroyed; this also makes the early return in Open clean up correctly.
struct WebRuntime::Context {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = 0;
  ~Context() {
    if (handle > 0) emscripten_webgl_destroy_context(handle);
  }
};

// The window settings go unused here, because the page's canvas decides the size.
std::unique_ptr<Window> OpenWindow(World& world, const WindowSettings&, std::string& error) {
  return WebRuntime::Open(world, error);
}

std::unique_ptr<WebRuntime> WebRuntime::Open(World& world, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;  // the scene has a target with a depth buffer of its own
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_TRUE;
  auto context = std::make_unique<Context>();
  context->handle = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context->handle <= 0) {
    error =
        "this browser gives the page no WebGL 2 context; open the game in a current browser with "
        "hardware acceleration or WebGL turned on";
    return nullptr;
  }
  // The context must be current before FollowCanvasSize below makes its first GL call.
  emscripten_webgl_make_context_current(context->handle);
  std::unique_ptr<WebRuntime> runtime(new WebRuntime(world, std::move(context)));
  runtime->FollowCanvasSize();
  runtime->ListenToPointers();
  return runtime;
}

WebRuntime::WebRuntime(World& world, std::unique_ptr<Context> context) : world_(world), context_(std::move(context)) {}

WebRuntime::~WebRuntime() {
  // Removes every html5 listener of the program, not just those added here, so no callback can
  // reach this object once it is gone.
  emscripten_html5_remove_all_event_listeners();
  // context_ is a member and outlives this body, so the renderer lets go while the context still
  // exists.
  if (RenderSystem* render = world_.GetSystem<RenderSystem>()) render->DetachContext();
}

void WebRuntime::Run(const std::function<bool()>& keepRunning, const std::function<void()>& atExit) {
  // A failure to attach is only logged: the loop still starts and the world runs without a
  // picture.
  if (RenderSystem* render = world_.GetSystem<RenderSystem>(); render != nullptr && !render->IsAttached()) {
    if (std::string error; !render->AttachContext(error)) Log::Error("nothing can be drawn: " + error);
  }
  keepRunning_ = keepRunning;
  atExit_ = atExit;
  running_ = true;
  // This call returns at once and the frames come later, which is why both callbacks were stored
  // in members first. The lambda captures nothing, as a C callback must, and gets the runtime
  // through its user data.
  emscripten_request_animation_frame_loop(
      [](double now, void* self) -> EM_BOOL { return Self(self).Frame(now) ? EM_TRUE : EM_FALSE; }, this);
}

bool WebRuntime::Frame(double nowMilliseconds) {
  // Asked before anything else, so a run that ends here does no launch work and no further world
  // frame. Returning false stops the browser's loop.
  if (!keepRunning_()) {
    End();
    return false;
  }
  launchWork_.BeforeFrame();
  // The first frame takes no time; after a stall (a hidden page gets no frames) a frame counts as a
  // quarter second at most.
  const double elapsed = lastFrameMilliseconds_ < 0.0 ? 0.0 : nowMilliseconds - lastFrameMilliseconds_;
  lastFrameMilliseconds_ = nowMilliseconds;
  // Milliseconds become microseconds: 16.5 gives 16500, while a stall of 2000 is cut to 250000. A
  // timestamp that goes backwards gives 0.
  const Micros delta = std::clamp<Micros>(static_cast<Micros>(elapsed * 1000.0), 0, kMicrosPerSecond / 4);
  FollowCanvasSize();
  // Times only the trace and the world's frame, leaving out the wait for the browser.
  const double start = emscripten_get_now();
  TraceFrame(world_, delta);
  world_.RunFrame(delta);
  const double workMilliseconds = emscripten_get_now() - start;
  ++frames_;
  // The page shows its loading indicator until the first frame, and may measure frame times.
  scrapcast_frame_shown(static_cast<int>(frames_), workMilliseconds);
  return true;
}

void WebRuntime::End() {
  running_ = false;
  if (!atExit_) return;
  // The browser presents the buffer when the frame's task ends: this redraw is what atExit reads.
  FollowCanvasSize();
  if (RenderSystem* render = world_.GetSystem<RenderSystem>()) render->Render();
  atExit_();
}

void WebRuntime::FollowCanvasSize() {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  // A canvas of 360 x 640 CSS pixels at a ratio of 3 gets a buffer of 1080 x 1920.
  const CanvasGeometry geometry = CanvasGeometry::ForPage(
      Vec2(static_cast<float>(cssWidth), static_cast<float>(cssHeight)), emscripten_get_device_pixel_ratio());
  // Setting a canvas's size clears it even when the size is the same, so this happens only on a
  // change.
  if (geometry.pixels != geometry_.pixels)
    emscripten_set_canvas_element_size(kCanvas, geometry.pixels.x, geometry.pixels.y);
  // Stored even when empty, so that ToScreen sees the empty canvas and answers with the origin
  // instead of dividing by zero.
  geometry_ = geometry;
  if (geometry_.IsEmpty()) return;
  const Vec2 pixels(geometry_.pixels);
  if (UiSystem* ui = world_.GetSystem<UiSystem>()) ui->SetScreenSize(pixels);
  for (Camera* camera : Camera::AllCameras(world_)) camera->SetViewportSize(pixels);
  glViewport(0, 0, geometry_.pixels.x, geometry_.pixels.y);
}

void WebRuntime::Queue(int pointer, PointerPhase phase, Vec2 css) {
  // At a ratio of 2, the CSS point (10, 20) on a 360 x 640 canvas becomes (20, 1240): scaled, then
  // measured from the bottom.
  if (UiSystem* ui = world_.GetSystem<UiSystem>()) ui->QueuePointer({pointer, phase, geometry_.ToScreen(css)});
}

void WebRuntime::ListenToPointers() {
  // Presses start on the canvas; drags and releases are followed over the whole page, which the
  // canvas fills from its top-left corner.
  auto mouse = [](int type, const EmscriptenMouseEvent* event, void* self) -> EM_BOOL {
    WebRuntime& runtime = Self(self);
    // `button` tells which button changed, which has no meaning for a move, so only presses and
    // releases are limited to the main button.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const Vec2 at(static_cast<float>(event->targetX), static_cast<float>(event->targetY));
    switch (type) {
      case EMSCRIPTEN_EVENT_MOUSEDOWN:
        runtime.mousePressed_ = true;
        runtime.Queue(kMousePointer, PointerPhase::Press, at);
        return EM_TRUE;
      case EMSCRIPTEN_EVENT_MOUSEMOVE:
        if (!runtime.mousePressed_) return EM_FALSE;
        runtime.Queue(kMousePointer, PointerPhase::Drag, at);
        return EM_TRUE;
      case EMSCRIPTEN_EVENT_MOUSEUP:
        // A release counts only after a press on the canvas, so the UI gets them in pairs.
        if (!runtime.mousePressed_) return EM_FALSE;
        runtime.mousePressed_ = false;
        runtime.Queue(kMousePointer, PointerPhase::Release, at);
        return EM_TRUE;
      default:
        return EM_FALSE;
    }
  };
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, mouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, mouse);

  // Handled touches return true: the browser then sends no copied mouse events that would press twice.
  auto touch = [](int type, const EmscriptenTouchEvent* event, void* self) -> EM_BOOL {
    // A cancelled touch also ends as a release, so no finger stays pressed in the UI.
    const PointerPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerPhase::Press
                               : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerPhase::Drag
                                                                    : PointerPhase::Release;
    for (int i = 0; i < event->numTouches; ++i) {
      const EmscriptenTouchPoint& point = event->touches[i];
      // The list also holds fingers that did not cause this event; queuing those would repeat
      // their phase.
      if (!point.isChanged) continue;
      const Vec2 at(static_cast<float>(point.targetX), static_cast<float>(point.targetY));
      // Fingers are numbered from 1 to stay clear of the mouse's 0: identifier 2 becomes 3, and so
      // does 1002.
      Self(self).Queue(kFirstFinger + static_cast<int>(point.identifier % 1000), phase, at);
    }
    return EM_TRUE;
  };
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, touch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, touch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, touch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, touch);
}

}  // namespace engine
