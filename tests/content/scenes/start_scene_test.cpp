// The start scene built from the shipped data: the launch, the authored UI and the teardown.
#include "content/scenes/start_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

#include "../data/data_fixture.h"
#include "content/data/game_data_loader.h"
#include "content/data/sound_table_loader.h"
#include "content/game_assets.h"
#include "content/synth/sound_library.h"
#include "content/templates/ui_sprites.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/simulated_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_system.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_controller.h"
#include "game/audio/sound_manager.h"
#include "game/audio/vibration_controller.h"
#include "game/camera/camera_controller.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_timer.h"
#include "game/ui/balance_bar_image.h"
#include "game/ui/game_ui_controller.h"
#include "game/ui/ui_controller.h"
#include "platform/game_time_clock.h"
#include "platform/recording_vibrator.h"
#include "platform/services.h"
#include "platform/trace_analytics_reporter.h"

namespace content {
namespace {

// Launches the real start scene from the shipped data, with a simulated audio backend, a recording
// vibrator and an analytics reporter that keeps its events. The constructor loads the data,
// registers the scenes together with those services and asks for the start scene; a test then
// calls Step to run frames before it looks at the UI. Results are read through the shared
// references in `assets`, the captured log and the recording services. When the data fails to
// load, `assets` stays null, which is why each test asserts it first.
class StartSceneTest : public ::testing::Test {
 protected:
  // The library is synthesised once for the whole suite and shared by its tests, which saves
  // repeating that work for each of them.
  static void SetUpTestSuite() { library_ = new SoundLibrary(SoundLibrary::Synthesize()); }
  static void TearDownTestSuite() {
    delete library_;
    library_ = nullptr;
  }

  StartSceneTest() {
    engine::Log::SetConsoleEnabled(false);
    GameDataLoadResult data = LoadGameData(DataSource::Folder(testing::ShippedDataFolder()));
    SoundTableLoadResult sounds = LoadSoundTable(DataSource::Folder(testing::ShippedDataFolder()), *library_);
    if (!data.data || !sounds.soundEvent) {
      // ADD_FAILURE marks the test as failed but does not stop it, so the test body still runs
      // after this return.
      ADD_FAILURE() << "the shipped data did not load";
      return;
    }
    assets = std::make_unique<GameAssets>(std::move(*data.data), std::move(*sounds.soundEvent));
    // The systems are added before the scene is loaded, so they are in place when its objects
    // appear.
    world.AddSystem<engine::AudioSystem>(std::make_unique<engine::SimulatedAudioBackend>());
    ui = &world.AddSystem<engine::UiSystem>();
    // The services are handed over by reference to members of this fixture, and have to be
    // registered before LoadScene asks for a scene by name.
    RegisterGameScenes(world.sceneManager(), *assets, {.clock = clock, .analytics = reporter, .vibrator = vibrator});
    world.sceneManager().LoadScene(kStartSceneName);
  }
  ~StartSceneTest() override {
    // `assets` is declared after `world` and so is destroyed before it. The scene's objects use
    // the assets, so they have to be cleared away here, while everything is still alive.
    world.DestroyAll();
    engine::Log::SetConsoleEnabled(true);
  }

  void Step(int frames = 1) {
    // Each frame is given exactly one fixed step of time, so a frame count stands for the same
    // stretch of game time on any machine.
    for (int i = 0; i < frames; ++i) world.RunFrame(engine::kFixedStepMicros);
  }
  // Valid only once a Step has brought up the scene's UI, because the reference is dereferenced
  // unchecked.
  game::UiController& Ui() { return *assets->allTimeObjectReference.UiController; }
  engine::SceneObject& Widget(const char* name) {
    engine::SceneObject* found = Ui().sceneObject().FindChild(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  bool Shown(const char* name) { return Widget(name).activeSelf(); }

  static SoundLibrary* library_;
  engine::World world;
  // Being a member, it is already capturing when the constructor's body loads the scene, so the
  // very first line of the launch is kept.
  engine::LogCapture log;
  // Reads the world's own clock, so it has to be declared after the world.
  platform::GameTimeClock clock{world.clock()};
  platform::TraceAnalyticsReporter reporter;
  platform::RecordingVibrator vibrator;
  std::unique_ptr<GameAssets> assets;
  engine::UiSystem* ui = nullptr;
};

SoundLibrary* StartSceneTest::library_ = nullptr;

TEST_F(StartSceneTest, LaunchStartsLevelOneAndLoadsItsScene) {
  ASSERT_TRUE(assets);
  Step();
  EXPECT_EQ(log.Lines().at(0), "qwer");
  EXPECT_FALSE(log.Contains("GameManager can't find the scene with name FirstLevel "));
  // The size is asserted before the element is read, and shows that the launch reports one event
  // only.
  ASSERT_EQ(reporter.events().size(), 1u);
  EXPECT_EQ(reporter.events()[0].name, "level_start");
  ASSERT_TRUE(assets->currentLevelInfo.LevelInfo);
  EXPECT_FALSE(assets->currentLevelInfo.GeneratedItemsList.empty());

  game::GameManager* manager = game::GameManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->soundController);
  ASSERT_EQ(manager->instantiatedSystemPrefabsList.size(), 2u);
  // The camera is the last of the two system objects; the checks below depend on that order.
  engine::SceneObject& camera = *manager->instantiatedSystemPrefabsList.back();
  EXPECT_NE(camera.GetComponent<engine::Camera>(), nullptr);
  EXPECT_EQ(assets->allTimeObjectReference.CameraController.Get(), camera.GetComponent<game::CameraController>());
  EXPECT_EQ(camera.transform().position(), engine::Vec3(0.0f, 10.0f, 0.0f));
  Step(100);
  EXPECT_TRUE(log.Contains("level was loaded"));
  // Still one: finishing the load must not report the level's start a second time.
  EXPECT_EQ(reporter.events().size(), 1u);
}

TEST_F(StartSceneTest, TheAuthoredUiStartsInTheCollectingViewWithTheRecipeLaidOut) {
  ASSERT_TRUE(assets);
  Step();
  ASSERT_TRUE(assets->allTimeObjectReference.UiController);
  for (const char* shown : {"DraggablePanel", "MetalRatioPanel", "WeightBar", "GoToMeltingButton"}) {
    EXPECT_TRUE(Shown(shown)) << shown;
  }
  for (const char* hidden : {"TemperatureBar", "PourBar", "HammerBar", "MeltButton", "CastingPanel", "HummerShotPanel",
                             "RatingPanel", "ResultPanel"}) {
    EXPECT_FALSE(Shown(hidden)) << hidden;
  }
  // The button is on show from the start but cannot be pressed yet.
  EXPECT_FALSE(Ui().goToMeltingButton->interactable);

  // Each visible segment's flexible width is its metal's share of the bar, so the shares have to
  // add up to one: three metals at 0.5, 0.3 and 0.2 would give 1.0. Unused segments are inactive
  // and left out, or they would spoil both the count and the sum.
  float widths = 0.0f;
  int segments = 0;
  for (const auto& segment : Ui().metalRatioProgress->recipeBarImagesList) {
    if (!segment->sceneObject().activeSelf()) continue;
    ++segments;
    widths += segment->layoutElement->flexibleWidth;
  }
  EXPECT_EQ(segments, static_cast<int>(assets->currentLevelInfo.LevelInfo->metalRatio.metalRatios.size()));
  EXPECT_FLOAT_EQ(widths, 1.0f);
}

TEST_F(StartSceneTest, APressOffTheWidgetsReachesThePlayAreaAndThePressableButtonClicks) {
  ASSERT_TRUE(assets);
  Step();
  int playAreaPresses = 0;
  ui->playArea().onPress.Add(this, [&](const engine::PointerEvent&) { ++playAreaPresses; });
  int clicks = 0;
  Ui().goToMeltingButton->onClick.Add(this, [&] { ++clicks; });
  const engine::Vec2 button = engine::ScreenCenterOf(*Widget("GoToMeltingButton").GetComponent<engine::ScreenRect>());

  ui->Click({540.0f, 900.0f});
  // The button cannot be pressed yet, but it still keeps the press to itself: the play area's
  // count stays at 1 from the click before, and does not become 2.
  ui->Click(button);
  Step();
  EXPECT_EQ(playAreaPresses, 1);
  EXPECT_EQ(clicks, 0);  // not pressable before the basket is full
  // The same click at the same point counts now, so only the button's state made the difference.
  Ui().ActivateGoToMeltingButton(true);
  ui->Click(button);
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(StartSceneTest, TheAuthoredUiComesBackToTheCollectingViewAfterAFullLevel) {
  ASSERT_TRUE(assets);
  Step();
  game::UiController& controller = Ui();
  // Walks through the views in the order a level shows them, checking that each brings up its own
  // widgets, so that the return at the end has something to undo.
  controller.MetalMeltingView();
  EXPECT_TRUE(Shown("MeltButton"));
  EXPECT_TRUE(Shown("TemperatureBar"));
  controller.MetalCastingView();
  EXPECT_TRUE(Shown("CastingPanel"));
  controller.BoxOpeningView();
  EXPECT_TRUE(Shown("HammerBar"));
  EXPECT_TRUE(Shown("HummerShotPanel"));
  // Lets some frames pass in this view, so that whatever runs while it is shown has had its effect
  // before the level moves on.
  Step(10);
  controller.OscarView();
  EXPECT_TRUE(Shown("RatingPanel"));
  controller.EndGame();
  EXPECT_TRUE(Shown("ResultPanel"));
  // Has to restore just what a launch shows; the two lists below match those checked after launch.
  controller.StartLevel();
  for (const char* shown : {"DraggablePanel", "MetalRatioPanel", "WeightBar", "GoToMeltingButton"}) {
    EXPECT_TRUE(Shown(shown)) << shown;
  }
  for (const char* hidden : {"TemperatureBar", "PourBar", "HammerBar", "MeltButton", "CastingPanel", "HummerShotPanel",
                             "RatingPanel", "ResultPanel"}) {
    EXPECT_FALSE(Shown(hidden)) << hidden;
  }
}

TEST_F(StartSceneTest, OneMelodySoundsAndMusicOffSilencesIt) {
  ASSERT_TRUE(assets);
  // Started before the first frame, so that the start of the melody falls inside the capture.
  engine::TraceCapture trace;
  game::SoundManager* pool = assets->soundEvent.soundManager();
  game::MusicManager* music = assets->soundEvent.musicManager();
  ASSERT_NE(pool, nullptr);
  ASSERT_NE(music, nullptr);
  // Counts the melody wherever it might sound: in the music manager's own source or in a pooled
  // source playing the same type. Started through both, it would give 2. Empty pool entries are
  // skipped.
  auto melodiesPlaying = [&] {
    int playing = music->audioSource->IsPlaying() ? 1 : 0;
    for (const auto& pooled : pool->audioSourceObjects) {
      if (pooled && pooled->audioSource->IsPlaying() && pooled->soundType == game::SoundType::MainMelody) ++playing;
    }
    return playing;
  };
  Step(50);
  EXPECT_EQ(melodiesPlaying(), 1);
  EXPECT_TRUE(music->audioSource->IsPlaying());
  const auto sounds = trace.OfKind("sound");
  // The trace covers all fifty frames, so it would also show a melody that was started twice with
  // only one still playing, which the count above cannot see.
  EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                          [](const engine::TraceEvent& e) { return e.fields["type"] == "MainMelody"; }),
            1);

  // Only the flag is changed; the next frame has to notice it and stop the melody, and likewise
  // start it again below.
  assets->soundEvent.playMusic = false;
  Step();
  EXPECT_EQ(melodiesPlaying(), 0);
  assets->soundEvent.playMusic = true;
  Step();
  EXPECT_EQ(melodiesPlaying(), 1);
}

TEST_F(StartSceneTest, TheMuteControlSilencesMusicAndSoundsUntilPressedAgain) {
  ASSERT_TRUE(assets);
  // A source counts only when it is playing and its volume is above zero, so a melody running on
  // at volume zero is silent here.
  auto audible = [&] {
    int playing = 0;
    for (engine::SceneObject* root : world.RootObjects()) {
      for (const engine::AudioSource* source : root->GetComponentsInChildren<engine::AudioSource>()) {
        playing += source->IsPlaying() && source->volume() > 0.0f ? 1 : 0;
      }
    }
    return playing;
  };
  auto pressMute = [&] {
    ui->Click(engine::ScreenCenterOf(*Widget("StatusBar").FindChild("MuteButton")->GetComponent<engine::ScreenRect>()));
    Step();
  };
  Step(50);
  // Held by reference, so each later check reads the sprite the icon has at that moment.
  const engine::Image& icon =
      *Widget("StatusBar").FindChild("MuteButton")->FindChild("Icon")->GetComponent<engine::Image>();
  // Something has to be heard first, or the silence after the press would prove nothing.
  EXPECT_GT(audible(), 0);
  EXPECT_EQ(icon.sprite, kSoundOnSprite);

  pressMute();
  EXPECT_EQ(audible(), 0);
  EXPECT_EQ(icon.sprite, kSoundOffSprite);
  // Sounds asked for later, in this level or the next, stay silent too.
  assets->soundEvent.SomeSoundPlay(game::SoundType::GetItem);
  // Ending one level and starting the next would normally bring sounds back; the mute has to
  // outlast both.
  Ui().EndGame();
  Ui().StartLevel();
  Step(50);
  EXPECT_EQ(audible(), 0);

  pressMute();
  EXPECT_GT(audible(), 0);
  EXPECT_EQ(icon.sprite, kSoundOnSprite);
}

TEST_F(StartSceneTest, TheRunsServicesReachTheComponentsThatUseThem) {
  ASSERT_TRUE(assets);
  Step();
  EXPECT_EQ(reporter.events().size(), 1u);  // "level_start", through Metrica
  // A static call with no object to go through, so it can reach this fixture's vibrator only by
  // way of the services registered at launch.
  game::VibrationController::Vibrate(30);
  ASSERT_EQ(vibrator.calls().size(), 1u);
  EXPECT_EQ(vibrator.calls()[0].milliseconds, 30);
  game::GameManager* manager = game::GameManager::Instance();
  ASSERT_NE(manager, nullptr);
  // Compares addresses: the manager and its timer must both use the very clock that was passed in.
  EXPECT_EQ(manager->clock, &clock);
  EXPECT_EQ(manager->levelTimer->clock, &clock);
}

TEST_F(StartSceneTest, TeardownDestroysTheSystemObjectsAndResetsTheScore) {
  ASSERT_TRUE(assets);
  Step();
  // A copy of the list, taken first because the manager that owns the original is destroyed with
  // the rest.
  const auto systemObjects = game::GameManager::Instance()->instantiatedSystemPrefabsList;
  // Any value other than zero will do; without it the reset could not be told from a score that
  // never changed.
  assets->currentPlayerScore.StarsCount = 2;
  world.DestroyAll();
  // A handle tests false once its object has been destroyed.
  for (const auto& object : systemObjects) EXPECT_FALSE(object);
  EXPECT_EQ(assets->currentPlayerScore.StarsCount, 0);
  EXPECT_EQ(game::GameManager::Instance(), nullptr);
  EXPECT_EQ(world.ObjectCount(), 0);
}

}  // namespace
}  // namespace content
