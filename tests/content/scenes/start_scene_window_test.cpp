// The start scene drawn in an offscreen window: a tap that comes through SDL's event queue shows
// on the sound switch in the very frame that takes it from the queue.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "content/data/game_data_loader.h"
#include "content/data/sound_table_loader.h"
#include "content/game_assets.h"
#include "content/scenes/start_scene.h"
#include "content/synth/sound_library.h"
#include "engine/app/windowed_runtime.h"
#include "engine/core/log.h"
#include "engine/core/world_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_system.h"
#include "game/ui/mute_button_controller.h"
#include "platform/analytics_reporter.h"
#include "platform/game_time_clock.h"
#include "platform/services.h"
#include "platform/vibrator.h"
#include "support/game_systems.h"

namespace content {
namespace {

// Added after the renderer: keeps the picture each frame drew, before it is presented.
class DrawnPicture final : public engine::WorldSystem {
 public:
  explicit DrawnPicture(engine::World& world) : WorldSystem(world) {}
  // Overwritten every frame, so a test that compares two frames has to copy the earlier one.
  void Render() override { last = world().GetSystem<engine::RenderSystem>()->ReadPixels(); }
  engine::RgbaImage last;
};

// Opens the start scene in a real window runtime. If the data or the window fails, `runtime` stays
// null, and a test has to check it before running frames.
class StartSceneWindowTest : public ::testing::Test {
 protected:
  StartSceneWindowTest() {
    engine::Log::SetConsoleEnabled(false);
    const DataSource source = DataSource::BuiltIn();
    GameDataLoadResult data = LoadGameData(source);
    // A function-local static: synthesised when the first fixture is made and reused by any later
    // one.
    static const SoundLibrary sounds = SoundLibrary::Synthesize();
    SoundTableLoadResult table = LoadSoundTable(source, sounds);
    if (!data.data || !table.soundEvent) {
      ADD_FAILURE() << "the built-in data did not load";
      return;
    }
    assets = std::make_unique<GameAssets>(std::move(*data.data), std::move(*table.soundEvent));
    testing::AddGameSystems(world);
    world.AddSystem<engine::RenderSystem>();
    // Has to follow the RenderSystem, or it would read the pixels before the frame is drawn.
    picture = &world.AddSystem<DrawnPicture>();
    std::string error;
    runtime = engine::WindowedRuntime::Open(world, {"tap test", 270, 480}, error);
    if (!runtime) {
      ADD_FAILURE() << error;
      return;
    }
    RegisterGameScenes(world.sceneManager(), *assets, {.clock = clock, .analytics = analytics, .vibrator = vibrator});
    world.sceneManager().LoadScene(kStartSceneName);
  }
  ~StartSceneWindowTest() override {
    // The runtime works on the world, so it is closed before the world's objects go.
    runtime.reset();
    world.DestroyAll();
    engine::Log::SetConsoleEnabled(true);
  }

  void RunFrames(int count) {
    // The callback says yes exactly `count` times. For a count of 1 it compares 0 < 1 and goes on,
    // then 1 < 1 and stops.
    int frames = 0;
    runtime->Run([&] { return frames++ < count; });
  }

  // Gives the first switch found among the root objects and their children, or null when there is
  // none.
  game::MuteButtonController* Switch() const {
    for (engine::SceneObject* root : world.RootObjects())
      if (auto* control = root->GetComponentInChildren<game::MuteButtonController>()) return control;
    return nullptr;
  }

  // Pixels of the icon's rectangle that went between the white icon and the dark disc since
  // `before`; the scene moving behind the translucent disc changes them by less.
  int ChangedIconPixels(const engine::RgbaImage& before, const engine::PixelRect& icon) const {
    // In steps of an 8-bit channel: going from 255 to 40 is a change of 215 and counts, going from
    // 120 to 90 is only 30 and does not.
    constexpr int kStrongChange = 96;
    int changed = 0;
    for (int y = static_cast<int>(icon.min.y); y < static_cast<int>(icon.max.y); ++y) {
      for (int x = static_cast<int>(icon.min.x); x < static_cast<int>(icon.max.x); ++x) {
        const auto was = before.At(x, y);
        const auto is = picture->last.At(x, y);
        for (int c = 0; c < 3; ++c) {
          if (std::abs(was[c] - is[c]) > kStrongChange) {
            ++changed;
            // One strong channel is enough; leaving here keeps a pixel from being counted up to
            // three times.
            break;
          }
        }
      }
    }
    return changed;
  }

  // SDL gives touch positions as fractions of the window. On a 270 by 480 screen the point (135,
  // 120), measured from the bottom left, becomes x = 0.5 and y = 1 - 0.25 = 0.75. Down and up
  // share one finger id, so that they form a single tap.
  static void PushFinger(SDL_EventType type, const engine::Vec2& point, const glm::ivec2& screen) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = 1;
    event.tfinger.x = point.x / static_cast<float>(screen.x);
    event.tfinger.y = 1.0f - point.y / static_cast<float>(screen.y);  // SDL measures from the top
    SDL_PushEvent(&event);
  }

  std::unique_ptr<GameAssets> assets;
  engine::World world;
  platform::GameTimeClock clock{world.clock()};
  platform::NullAnalyticsReporter analytics;
  platform::NullVibrator vibrator;
  DrawnPicture* picture = nullptr;
  std::unique_ptr<engine::WindowedRuntime> runtime;
};

TEST_F(StartSceneWindowTest, ATapOnTheSoundSwitchIsDrawnInTheFrameThatTakesIt) {
  ASSERT_TRUE(runtime);
  // Gives the scene time to come up and its UI to be laid out, since the rectangles read below
  // depend on that layout.
  RunFrames(10);
  game::MuteButtonController* control = Switch();
  ASSERT_NE(control, nullptr);
  const engine::PixelRect icon = control->icon->GetComponent<engine::ScreenRect>()->screenRect();
  const engine::Vec2 centre = control->GetComponent<engine::ScreenRect>()->screenRect().center();
  // An icon only a few pixels wide could not show the change looked for at the end.
  ASSERT_GT(icon.width(), 8.0f);

  const engine::RgbaImage still = picture->last;
  RunFrames(1);
  // The control run: with no tap, a further frame must leave the icon as it was, so any change
  // seen later comes from the tap.
  ASSERT_EQ(ChangedIconPixels(still, icon), 0) << "the icon changes without a tap; the test cannot tell";

  // Both halves of the tap are queued before the one frame that follows, which has to take them,
  // switch the icon and draw it.
  PushFinger(SDL_FINGERDOWN, centre, runtime->screenSize());
  PushFinger(SDL_FINGERUP, centre, runtime->screenSize());
  RunFrames(1);
  EXPECT_TRUE(control->IsMuted());
  EXPECT_GT(ChangedIconPixels(still, icon), 20) << "the switch's new icon is not in the frame of the tap";
}

}  // namespace
}  // namespace content
