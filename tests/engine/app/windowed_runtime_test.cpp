// The windowed runtime on SDL's offscreen driver: touches and the mouse become pointer events.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/windowed_runtime.h"
#include "engine/render/camera.h"
#include "engine/render/gl_test_window.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

struct WindowedFixture : ::testing::Test {
  World world;
  UiSystem& ui = world.AddSystem<UiSystem>();
  std::unique_ptr<WindowedRuntime> runtime;
  std::vector<PointerEvent> received;

  void SetUp() override {
    std::string error;
    runtime = WindowedRuntime::Open(world, {"test", 200, 400}, error);
    ASSERT_TRUE(runtime) << error;
    ui.playArea().onPress.Add(this, [this](const PointerEvent& event) { received.push_back(event); });
    ui.playArea().onDrag.Add(this, [this](const PointerEvent& event) { received.push_back(event); });
    ui.playArea().onRelease.Add(this, [this](const PointerEvent& event) { received.push_back(event); });
  }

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
  motion.motion.state = SDL_BUTTON_LMASK;
  SDL_PushEvent(&motion);
  RunFrames(1);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].phase, PointerPhase::Press);
  EXPECT_EQ(received[1].phase, PointerPhase::Drag);
}

TEST_F(WindowedFixture, ScreenSizeReachesTheUiAndTheCameras) {
  Camera& camera = world.CreateObject("camera").AddComponent<Camera>();
  RunFrames(1);
  const Vec2 size(runtime->screenSize());
  EXPECT_EQ(ui.screenSize(), size);
  EXPECT_EQ(camera.viewportSize(), size);
}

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
  float red = 0.2f;
  for (const Ending& ending : endings) {
    // A colour of its own per run, so that only a frame drawn for the hook can show it.
    render.clearColor = Color(red += 0.2f, 0.5f, 0.3f, 1.0f);
    int frames = 0;
    int hookCalls = 0;
    RgbaImage last;
    runtime->Run(
        [&] {
          if (frames == 3 && ending.event == nullptr) return false;
          if (++frames == 3 && ending.event != nullptr) SDL_PushEvent(ending.event);
          return true;
        },
        [&] {
          ++hookCalls;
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
