// WindowedRuntime on SDL2: window, GL ES 3.0 context, event pump and the real-time frame loop.
#include "engine/app/windowed_runtime.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/app/frame_pacer.h"
#include "engine/app/frame_trace.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// The renderer draws on the window's context, which is current from Open on.
void AttachRenderer(World& world) {
  RenderSystem* render = world.GetSystem<RenderSystem>();
  if (render == nullptr) {
    Log::Warning("the world has no RenderSystem, so the window stays blank; add one before running");
    return;
  }
  if (render->IsAttached()) return;
  if (std::string error; !render->AttachContext(error)) Log::Error("nothing can be drawn: " + error);
}

// For each GL function it resolves, libepoxy asks the dynamic loader whether a GLX library is loaded;
// where none is, the loader searches the disk every time, hundreds of times during start-up. With
// the system's libGL resident the answer comes from memory, and an EGL context stays what it is.
void KeepGlxLibraryResident() {
  [[maybe_unused]] static void* const library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
}

// Mesa's software rasterizer, where there is no GPU, starts a raster thread for every core; past a
// few they spend more in waking and waiting than they shorten a frame. Half the cores, 4 to 8,
// keep a 720 x 1280 frame under 8 ms. Other drivers ignore this; the environment's own setting wins.
void TuneSoftwareRasterizer() {
  const unsigned cores = std::thread::hardware_concurrency();
  if (cores > 4) setenv("LP_NUM_THREADS", std::to_string(std::clamp(cores / 2, 4u, 8u)).c_str(), 0);
}

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// SDL's drivers that draw into memory, with no display to wait for.
bool OffscreenDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Where SDL finds no display it picks a driver that shows nothing; that is only wanted by name.
std::string MissingDisplay() {
  if (Set("SDL_VIDEODRIVER")) return {};
#if defined(__linux__) && !defined(__ANDROID__)
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return "no display was found (DISPLAY and WAYLAND_DISPLAY are unset)";
#endif
  if (OffscreenDriver())
    return std::string("no display was found (SDL fell back to its ") + SDL_GetCurrentVideoDriver() + " driver)";
  return {};
}

// The display's frame time; 60 Hz where SDL does not know the rate.
Micros DisplayPeriod(SDL_Window* window) {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window);
  const int rate =
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  return kMicrosPerSecond / rate;
}

// SDL wants the rows from the top.
void SetIcon(SDL_Window* window, const RgbaImage& icon) {
  if (icon.empty() || icon.pixels.size() != static_cast<std::size_t>(icon.width) * icon.height * 4) return;
  const std::size_t row = static_cast<std::size_t>(icon.width) * 4;
  std::vector<std::uint8_t> fromTop(icon.pixels.size());
  for (int y = 0; y < icon.height; ++y) std::memcpy(&fromTop[y * row], &icon.pixels[(icon.height - 1 - y) * row], row);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(fromTop.data(), icon.width, icon.height, 32,
                                                            static_cast<int>(row), SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

Micros MicrosSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

// Programs the renderer left for later are built while a paced frame waits for its turn, one a
// wait, where the wait is longer than the longest build so far: the frames that follow then need
// not stop for them. What is left of the wait.
Micros WaitAfterBuilding(World& world, Micros wait, Micros& longestBuild) {
  RenderSystem* render = world.GetSystem<RenderSystem>();
  if (render == nullptr || wait < longestBuild) return wait;
  const auto start = std::chrono::steady_clock::now();
  if (!render->BuildADeferredProgram()) return wait;
  const Micros took = MicrosSince(start);
  longestBuild = std::max(longestBuild, took);
  return std::max<Micros>(wait - took, 0);
}

}  // namespace

struct WindowedRuntime::Platform {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::optional<FramePacer> pacer;  // none where presenting waits for the display
  Micros longestBuild = 2000;       // of a program in a frame's wait; a guess before the first
  bool controllersStarted = false;

  ~Platform() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<WindowedRuntime> WindowedRuntime::Open(World& world, const WindowSettings& settings,
                                                       std::string& error) {
  constexpr const char* kHowToRunWithout =
      "; run with --headless, or set SDL_VIDEODRIVER=offscreen to render without a display";
  if (std::string missing = MissingDisplay(); !missing.empty()) {
    error = missing + kHowToRunWithout;
    return nullptr;
  }
  TuneSoftwareRasterizer();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError() + kHowToRunWithout;
    return nullptr;
  }
  auto platform = std::make_unique<Platform>();
  if (std::string missing = MissingDisplay(); !missing.empty()) {
    error = missing + kHowToRunWithout;
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  // The scene is drawn into a target with a depth buffer of its own; the window needs none.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  platform->window =
      SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                       settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!platform->window) {
    error = std::string("cannot open the game window: ") + SDL_GetError() +
            "; run with --headless where there is no display";
    return nullptr;
  }
  SetIcon(platform->window, settings.icon);
  KeepGlxLibraryResident();
  platform->context = SDL_GL_CreateContext(platform->window);
  if (!platform->context) {
    error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError() +
            "; install the Mesa drivers (scripts/setup) or run with --headless";
    return nullptr;
  }
  const bool vsyncGranted = SDL_GL_SetSwapInterval(1) == 0;
  // Presenting waits for the display only where there is one and vsync was granted.
  if (!vsyncGranted || OffscreenDriver()) platform->pacer.emplace(DisplayPeriod(platform->window));
  return std::unique_ptr<WindowedRuntime>(new WindowedRuntime(world, std::move(platform)));
}

std::unique_ptr<Window> OpenWindow(World& world, const WindowSettings& settings, std::string& error) {
  return WindowedRuntime::Open(world, settings, error);
}

WindowedRuntime::WindowedRuntime(World& world, std::unique_ptr<Platform> platform)
    : world_(world), platform_(std::move(platform)) {
  AfterLaunch([this] { StartControllers(); });
}

WindowedRuntime::~WindowedRuntime() {
  // The renderer's GL objects go while their context is still there.
  if (RenderSystem* render = world_.GetSystem<RenderSystem>()) render->DetachContext();
}

glm::ivec2 WindowedRuntime::screenSize() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(platform_->window, &width, &height);
  return {width, height};
}

bool WindowedRuntime::PumpEvents(bool waitWhilePaused) {
  SDL_Event event;
  // A paused game waits for the window rather than spinning, and still redraws now and then.
  constexpr int kPausedWaitMs = 100;
  if (waitWhilePaused && world_.IsPaused() && SDL_WaitEventTimeout(&event, kPausedWaitMs) && !HandleEvent(event))
    return false;
  while (SDL_PollEvent(&event)) {
    if (!HandleEvent(event)) return false;
  }
  FollowActivity();
  return true;
}

bool WindowedRuntime::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_ESCAPE) return false;
      if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) ToggleFullscreen();
      return true;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          minimised_ = false;
          break;
        default:
          break;
      }
      return true;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      inBackground_ = true;
      return true;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      // A phone brings the app back to the front with its focus.
      inBackground_ = false;
      focused_ = true;
      return true;
    default:
      // Input that comes while paused is not for the game: it was made elsewhere.
      if (!world_.IsPaused()) ForwardPointer(event);
      return true;
  }
}

void WindowedRuntime::FollowActivity() {
  const bool pause = !focused_ || minimised_ || inBackground_;
  if (pause == world_.IsPaused()) return;
  if (pause) {
    // A finger or button held when the game went away would otherwise stay down until it is back.
    if (UiSystem* ui = world_.GetSystem<UiSystem>()) {
      for (const auto& [id, position] : heldPointers_) ui->QueuePointer({id, PointerPhase::Release, position});
    }
    heldPointers_.clear();
  }
  world_.SetPaused(pause);
  if (!pause) resumed_ = true;
}

void WindowedRuntime::StartControllers() {
  // Without them the game plays on; a controller's rumble tries again when it is asked for.
  platform_->controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void WindowedRuntime::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(platform_->window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(platform_->window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
}

void WindowedRuntime::QueuePointer(const PointerEvent& event) {
  if (event.phase == PointerPhase::Release) {
    heldPointers_.erase(event.id);
  } else {
    heldPointers_[event.id] = event.position;
  }
  if (UiSystem* ui = world_.GetSystem<UiSystem>()) ui->QueuePointer(event);
}

void WindowedRuntime::ForwardPointer(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      break;
    default:
      return;  // most events are not pointer events; skip the size look-ups for them
  }
  if (world_.GetSystem<UiSystem>() == nullptr) return;
  const glm::ivec2 drawable = screenSize();
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(platform_->window, &windowWidth, &windowHeight);
  if (windowWidth <= 0 || windowHeight <= 0) return;
  // Mouse positions are in window points, which differ from drawable pixels on high-DPI screens.
  auto fromWindow = [&](int x, int y) {
    return Vec2(x * static_cast<float>(drawable.x) / windowWidth,
                drawable.y - y * static_cast<float>(drawable.y) / windowHeight);
  };
  auto fromTouch = [&](float x, float y) { return Vec2(x * drawable.x, drawable.y - y * drawable.y); };
  constexpr int kMousePointer = 0;
  constexpr int kFirstFinger = 1;

  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; their mouse copies would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      QueuePointer({kMousePointer, event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Press : PointerPhase::Release,
                    fromWindow(event.button.x, event.button.y)});
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) return;
      QueuePointer({kMousePointer, PointerPhase::Drag, fromWindow(event.motion.x, event.motion.y)});
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Press
                                 : event.type == SDL_FINGERUP ? PointerPhase::Release
                                                              : PointerPhase::Drag;
      QueuePointer({kFirstFinger + static_cast<int>(event.tfinger.fingerId % 1000), phase,
                    fromTouch(event.tfinger.x, event.tfinger.y)});
      return;
    }
    default:
      return;
  }
}

void WindowedRuntime::ApplyScreenSize() {
  const glm::ivec2 size = screenSize();
  if (size.x <= 0 || size.y <= 0) return;
  const Vec2 pixels(size);
  if (UiSystem* ui = world_.GetSystem<UiSystem>()) ui->SetScreenSize(pixels);
  for (Camera* camera : Camera::AllCameras(world_)) camera->SetViewportSize(pixels);
  glViewport(0, 0, size.x, size.y);
}

void WindowedRuntime::Run(const std::function<bool()>& keepRunning, const std::function<void()>& atExit) {
  AttachRenderer(world_);
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerMicro = static_cast<double>(SDL_GetPerformanceFrequency()) / kMicrosPerSecond;
  // The first frame, which draws everything for the first time, is long: the second follows at once.
  if (platform_->pacer) platform_->pacer->Start(static_cast<Micros>(last / ticksPerMicro));
  Micros wait = 0;  // until the next frame's turn, where frames are paced
  while (PumpEvents() && keepRunning()) {
    // Held here, once the run is known to go on, so that the way out waits for no frame's turn;
    // what arrives meanwhile still joins the frame. The launch's late work shortens the wait.
    const auto beforeWork = std::chrono::steady_clock::now();
    launchWork_.BeforeFrame();
    wait = std::max<Micros>(wait - MicrosSince(beforeWork), 0);
    if (wait > 0) {
      wait = WaitAfterBuilding(world_, wait, platform_->longestBuild);
      std::this_thread::sleep_for(std::chrono::microseconds(std::exchange(wait, 0)));
      if (!PumpEvents(false)) break;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    if (std::exchange(resumed_, false)) last = now;
    // A long stall (a dragged window, a debugger) counts as a quarter second at most.
    const Micros delta = std::min<Micros>(static_cast<Micros>((now - last) / ticksPerMicro), kMicrosPerSecond / 4);
    last = now;
    ApplyScreenSize();
    TraceFrame(world_, delta);
    world_.RunFrame(delta);
    SDL_GL_SwapWindow(platform_->window);
    if (platform_->pacer) {
      const auto presented = static_cast<Micros>(SDL_GetPerformanceCounter() / ticksPerMicro);
      wait = platform_->pacer->WaitAfterFrame(presented);
    }
  }
  if (!atExit) return;
  // The shown frame's pixels went with its swap: draw the same world again, without running it.
  ApplyScreenSize();
  if (RenderSystem* render = world_.GetSystem<RenderSystem>()) render->Render();
  atExit();
}

}  // namespace engine
