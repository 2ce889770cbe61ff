// The windowed runtime on SDL's offscreen driver: touches and the mouse become pointer events, the
// window's focus and the app's background pause the world, F11 and resizing change the view.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/app/windowed_runtime.h"
#include "engine/core/trace.h"
#include "engine/render/camera.h"
#include "engine/render/gl_test_window.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Members are destroyed in reverse order, so the runtime goes before the world it was opened on.
// Keep the world declared first.
struct WindowedFixture : ::testing::Test {
  World world;
  UiSystem& ui = world.AddSystem<UiSystem>();
  std::unique_ptr<WindowedRuntime> runtime;
  std::vector<PointerEvent> received;

  void SetUp() override {
    std::string error;
    runtime = WindowedRuntime::Open(world, {"test", 200, 400}, error);
    ASSERT_TRUE(runtime) << error;
    // Press, drag and release all land in one list, so a test can check their order as well as
    // their number.
    ui.playArea().onPress.Add(this, [this](const PointerEvent& event) { received.push_back(event); });
    ui.playArea().onDrag.Add(this, [this](const PointerEvent& event) { received.push_back(event); });
    ui.playArea().onRelease.Add(this, [this](const PointerEvent& event) { received.push_back(event); });
  }

  // The check is asked before each pass of the loop and once more to end it, so count passes are
  // made. While the world is paused a pass still counts but runs no world frame. A test may call
  // this repeatedly on the same runtime.
  void RunFrames(int count) {
    int frames = 0;
    runtime->Run([&] { return frames++ < count; });
  }
};

TEST_F(WindowedFixture, FingerEventsArriveInPixelsFromTheBottomLeft) {
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.fingerId = 3;
  down.tfinger.x = 0.25f;
  down.tfinger.y = 0.25f;  // SDL measures from the top
  SDL_PushEvent(&down);
  // The copy keeps the finger's id and position, so the release belongs to the same touch.
  // SDL_PushEvent copies the event into the queue, which is why these locals can be changed and
  // pushed again.
  SDL_Event up = down;
  up.type = SDL_FINGERUP;
  SDL_PushEvent(&up);
  RunFrames(1);

  const glm::ivec2 size = runtime->screenSize();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].phase, PointerPhase::Press);
  EXPECT_EQ(received[1].phase, PointerPhase::Release);
  EXPECT_FLOAT_EQ(received[0].position.x, 0.25f * size.x);
  EXPECT_FLOAT_EQ(received[0].position.y, 0.75f * size.y);
}

TEST_F(WindowedFixture, LeftMouseButtonPressesAndDragsOnlyWhileHeld) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 10;
  motion.motion.y = 10;
  SDL_PushEvent(&motion);  // not held: no drag
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 20;
  down.button.y = 30;
  SDL_PushEvent(&down);
  // The same motion now carries the left button's bit in its state, and that alone turns it from
  // ignored into a drag.
  motion.motion.state = SDL_BUTTON_LMASK;
  SDL_PushEvent(&motion);
  RunFrames(1);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].phase, PointerPhase::Press);
  EXPECT_EQ(received[1].phase, PointerPhase::Drag);
}

// Game controllers are looked for after the launch, as is the work of the game's own.
TEST_F(WindowedFixture, LaunchWorkRunsOnceBeforeTheFirstFrameAfterTheLaunchFrames) {
  int framesAsked = 0;
  std::vector<int> ranBeforeFrame;
  runtime->AfterLaunch([&] { ranBeforeFrame.push_back(framesAsked); });
  // The check counts a frame before that frame's launch work runs, so the recorded number is the
  // frame about to start. One extra frame follows it, in which a second run of the work would add
  // another entry.
  runtime->Run([&] { return ++framesAsked <= kLaunchFrames + 2; });
  EXPECT_EQ(ranBeforeFrame, std::vector<int>{kLaunchFrames + 1});
}

TEST_F(WindowedFixture, ARunEndingWithTheLaunchFramesNeverDoesTheLaunchWork) {
  bool ran = false;
  runtime->AfterLaunch([&] { ran = true; });
  // The check that ends this run comes before the pass in which the work would have fallen due.
  RunFrames(kLaunchFrames);
  EXPECT_FALSE(ran);
}

TEST_F(WindowedFixture, EachFrameIsTracedWithItsLengthBeforeTheInputItRoutes) {
  TraceCapture trace;
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  SDL_PushEvent(&down);
  RunFrames(2);
  std::vector<std::string> kinds;
  for (const TraceEvent& event : trace.Events()) kinds.push_back(event.kind);
  // The touch is already queued when the run starts, yet it is traced after the first frame's own
  // event: input is routed inside a frame, not ahead of it.
  ASSERT_EQ(kinds, (std::vector<std::string>{"frame", "input", "frame"}));
  const TraceEvent& first = trace.Events()[0];
  const TraceEvent& second = trace.Events()[2];
  EXPECT_GE(first.fields["delta"].get<double>(), 0.0);
  EXPECT_LE(second.fields["delta"].get<double>(), 0.25);
  EXPECT_EQ(trace.Events()[1].fields["width"].get<float>(), static_cast<float>(runtime->screenSize().x));
}

TEST_F(WindowedFixture, ScreenSizeReachesTheUiAndTheCameras) {
  // The camera is added after the window was opened, so the size has to reach it during a frame
  // and not only at opening.
  Camera& camera = world.CreateObject("camera").AddComponent<Camera>();
  RunFrames(1);
  const Vec2 size(runtime->screenSize());
  EXPECT_EQ(ui.screenSize(), size);
  EXPECT_EQ(camera.viewportSize(), size);
}

// This only queues the event; the runtime sees it in the next run, not at this call.
void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = id;
  SDL_PushEvent(&event);
}

void PushAppEvent(SDL_EventType type) {
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

TEST_F(WindowedFixture, GoingOutOfSightPausesTheWorldUntilItIsBack) {
  struct Away {
    const char* what;
    std::function<void()> leave;
    std::function<void()> comeBack;
  };
  const Away aways[] = {
      {"focus", [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); },
       [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }},
      {"minimised", [] { PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); },
       [] { PushWindowEvent(SDL_WINDOWEVENT_RESTORED); }},
      {"background", [] { PushAppEvent(SDL_APP_WILLENTERBACKGROUND); },
       [] { PushAppEvent(SDL_APP_DIDENTERFOREGROUND); }},
  };
  for (const Away& away : aways) {
    RunFrames(1);
    away.leave();
    // A copy of the clock, taken while the leaving event is still in the queue. The pass that
    // reads the event must therefore already run no world frame, or the count below would differ.
    const GameClock before = world.clock();
    RunFrames(3);
    EXPECT_TRUE(world.IsPaused()) << away.what;
    EXPECT_EQ(world.clock().time, before.time) << away.what;
    EXPECT_EQ(world.clock().frameCount, before.frameCount) << away.what;
    away.comeBack();
    // A single pass must both take in the return and run a frame, hence the count of exactly one
    // more.
    RunFrames(1);
    EXPECT_FALSE(world.IsPaused()) << away.what;
    EXPECT_EQ(world.clock().frameCount, before.frameCount + 1) << away.what;
    // The frame after the pause counts from its end, not from its start.
    EXPECT_LT(world.clock().time - before.time, kMicrosPerSecond / 10) << away.what;
  }
}

TEST_F(WindowedFixture, APausedWorldRunsNoFrameAndSoTracesNone) {
  RunFrames(1);
  // Capturing starts after the first frame, so that frame is not among the events counted below.
  TraceCapture trace;
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  RunFrames(2);
  EXPECT_TRUE(trace.OfKind("frame").empty());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  RunFrames(1);
  EXPECT_EQ(trace.OfKind("frame").size(), 1u);
}

TEST_F(WindowedFixture, AButtonHeldWhenFocusGoesIsLetGoAndTouchesWhilePausedAreIgnored) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 20;
  down.button.y = 30;
  SDL_PushEvent(&down);
  RunFrames(1);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // The focus loss gets a pass of its own, so the finger pushed next arrives in a world that is
  // already paused.
  RunFrames(1);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  SDL_PushEvent(&finger);
  // The touch is read and dropped in this paused pass. Were it kept until the focus returned, a
  // third event would show up in the list.
  RunFrames(1);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  RunFrames(1);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].phase, PointerPhase::Press);
  EXPECT_EQ(received[1].phase, PointerPhase::Release);
  // No button-up event was ever pushed: this release is made by the runtime, with the id and
  // position of the press, so that whoever saw the press also sees it end.
  EXPECT_EQ(received[1].id, received[0].id);
  EXPECT_EQ(received[1].position, received[0].position);
}

TEST_F(WindowedFixture, F11SwitchesFullscreenOnAndOff) {
  // The runtime's GL context is current on this thread, so SDL can hand back its window without
  // the runtime exposing it.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&f11);
  RunFrames(1);
  // SDL's desktop fullscreen flag includes this bit too, so the check holds for either kind of
  // fullscreen.
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
  SDL_PushEvent(&f11);
  RunFrames(1);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(WindowedFixture, ATurnedWindowGivesTheUiAndTheCameraItsNewShape) {
  Camera& camera = world.CreateObject("camera").AddComponent<Camera>();
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  // The window opens at 200 by 400, an aspect of 0.5. Turned to 400 by 200 it is 400 / 200 = 2,
  // and one pass must be enough for the runtime, the UI and the camera to agree.
  SDL_SetWindowSize(window, 400, 200);
  RunFrames(1);
  EXPECT_EQ(runtime->screenSize(), glm::ivec2(400, 200));
  EXPECT_EQ(ui.screenSize(), Vec2(400.0f, 200.0f));
  EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
}

// Here testing is the engine's own namespace, whose fixture supplies the runtime and the render
// system used below.
struct WindowedExitTest : testing::GlWindowFixture {
  void SetUp() override { OpenWindow(); }
};

TEST_F(WindowedExitTest, EveryWayOutOfTheRunLeavesTheLastFrameDrawnForTheExitHook) {
  SDL_Event close{};
  close.type = SDL_QUIT;  // also what SDL makes of SIGINT and SIGTERM
  SDL_Event escape{};
  escape.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  struct Ending {
    const char* what;
    SDL_Event* event;  // pushed during the third frame's check; none: the limit ends the run there
  };
  const Ending endings[] = {{"window closed", &close}, {"Esc", &escape}, {"limit reached", nullptr}};
  // Takes the values 0.4, 0.6 and 0.8 over the three runs.
  float red = 0.2f;
  for (const Ending& ending : endings) {
    // A colour of its own per run, so that only a frame drawn for the hook can show it.
    render.clearColor = Color(red += 0.2f, 0.5f, 0.3f, 1.0f);
    int frames = 0;
    int hookCalls = 0;
    RgbaImage last;
    runtime->Run(
        [&] {
          // For the limit, the first three checks return true and the fourth ends the run here,
          // before the count goes up. For the two events, the third check pushes the event and
          // still returns true, so the event itself must end the run before another check is
          // counted.
          if (frames == 3 && ending.event == nullptr) return false;
          if (++frames == 3 && ending.event != nullptr) SDL_PushEvent(ending.event);
          return true;
        },
        [&] {
          ++hookCalls;
          // The pixels are read inside the hook because that is where the last frame must still be
          // readable; after a buffer swap the back buffer's contents are undefined.
          last = render.ReadPixels();
        });
    EXPECT_EQ(frames, 3) << ending.what;
    EXPECT_EQ(hookCalls, 1) << ending.what;
    EXPECT_TRUE(testing::IsClearColour(last, testing::kTestWidth / 2, testing::kTestHeight / 2, render.clearColor))
        << ending.what;
  }
}

}  // namespace
}  // namespace engine
