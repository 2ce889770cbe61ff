// The level scene built from the shipped data and templates, played through the real pointer path.
#include "content/scenes/first_level_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "../data/data_fixture.h"
#include "content/data/game_data_loader.h"
#include "content/game_assets.h"
#include "content/scenes/start_scene.h"
#include "engine/app/headless_runtime.h"
#include "engine/core/game_clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_system.h"
#include "game/camera/camera_controller.h"
#include "game/camera/camera_positions.h"
#include "game/flow/level_manager.h"
#include "game/items/bucket_bounds_controller.h"
#include "game/items/conveyor_items_generator.h"
#include "game/items/item_controller.h"
#include "game/items/pool_controller.h"
#include "game/prize/container_controller.h"
#include "game/prize/oscar_controller.h"
#include "game/score/current_player_score.h"
#include "game/shared/current_level_info.h"
#include "game/throwing/draggable_shooter.h"
#include "game/throwing/goal_positions_controller.h"
#include "game/throwing/i_draggable.h"
#include "game/ui/rating_panel_controller.h"
#include "game/ui/ui_controller.h"
#include "platform/game_time_clock.h"
#include "platform/recording_vibrator.h"
#include "platform/services.h"
#include "support/game_systems.h"
#include "support/test_assets.h"

namespace content {
namespace {

using game::ItemController;
using game::ItemState;

// Plays the level without a window: the constructor loads the shipped data, registers the scenes,
// loads the start scene and runs 1.5 s of game time. Tests then press screen points, step the
// runtime and read the outcome from the score, the item states and the captured trace. If the data
// fails to load, assets stays null, so every test asserts it first.
class FirstLevelScene : public ::testing::Test {
 protected:
  FirstLevelScene() {
    engine::Log::SetConsoleEnabled(false);
    // Seeded before anything is loaded or built, so that draws from the engine's random source
    // repeat from run to run.
    engine::Random::Seed(11);
    GameDataLoadResult data = LoadGameData(DataSource::Folder(testing::ShippedDataFolder()));
    if (!data.data) {
      // A constructor cannot use the fatal ASSERT macros, so the failure is recorded and the null
      // assets pointer stops each test at its first line.
      ADD_FAILURE() << "the shipped data did not load";
      return;
    }
    assets = std::make_unique<GameAssets>(std::move(*data.data), testing::TestSoundTable());
    testing::AddGameSystems(world);
    // The scenes have to be registered before LoadScene asks for one by name.
    RegisterGameScenes(world.sceneManager(), *assets, services);
    world.sceneManager().LoadScene(kStartSceneName);
    // Loaded, started, and the camera's glide to the belt done.
    runtime.RunFor(1.5);
  }
  ~FirstLevelScene() override {
    // The objects go while assets, which the scenes were built with, still exists; members are
    // destroyed only after this body.
    world.DestroyAll();
    engine::Log::SetConsoleEnabled(true);
  }

  // Searches the tree under each root and returns the first pool found, or null when the scene has
  // none.
  game::PoolController* FindPool() const {
    for (engine::SceneObject* root : world.RootObjects()) {
      if (auto* pool = root->GetComponentInChildren<game::PoolController>()) return pool;
    }
    return nullptr;
  }
  game::ConveyorItemsGenerator* Conveyor() const {
    for (engine::SceneObject* root : world.RootObjects()) {
      if (auto* conveyor = root->GetComponentInChildren<game::ConveyorItemsGenerator>()) return conveyor;
    }
    return nullptr;
  }
  const engine::Camera& Camera() const { return *assets->allTimeObjectReference.CameraController->camera; }
  game::UiController& Ui() const { return *assets->allTimeObjectReference.UiController; }
  game::CurrentPlayerScore& Score() const { return assets->currentPlayerScore; }
  game::LevelManager& Level() const {
    return *dynamic_cast<game::LevelManager*>(assets->currentSingleScriptsContainer.LevelManager.Get());
  }

  // The screen point of an item, when it lies in view.
  std::optional<engine::Vec2> OnScreen(const ItemController& item) const {
    // The z of a screen point is its depth: zero or less lies behind the camera, where x and y
    // mean nothing. The 20 pixel margin keeps taps off the very edge; on a screen 540 wide, x from
    // 20 to 520 is accepted.
    const engine::Vec3 screen = Camera().WorldToScreenPoint(item.transform().position());
    const engine::Vec2 size = Camera().viewportSize();
    if (screen.z <= 0.0f || screen.x < 20.0f || screen.y < 20.0f || screen.x > size.x - 20.0f ||
        screen.y > size.y - 20.0f) {
      return std::nullopt;
    }
    return engine::Vec2(screen.x, screen.y);
  }
  // An item riding the belt in view, of the metal when one is given.
  ItemController* ItemInView(std::optional<game::MetalType> metal = std::nullopt) const {
    // Takes the first match in pool order, not the nearest or the oldest on the belt. Parked items
    // are inactive and thrown ones are no longer InMove, so both are passed over.
    for (const auto& item : FindPool()->itemControllers) {
      if (!item || !item->sceneObject().activeSelf() || !item->IsOnState(ItemState::InMove)) continue;
      if (metal && item->itemWithMetal.metalType != *metal) continue;
      if (OnScreen(*item)) return item.Get();
    }
    return nullptr;
  }
  void Press(const engine::Vec2& point) { world.GetSystem<engine::UiSystem>()->Click(point); }
  // Taps an item in view (waiting for one), then follows it until it rests: true when it rests in
  // the basket and was counted within 0.2 s of coming to rest.
  bool ThrowIntoBasket(std::optional<game::MetalType> metal = std::nullopt) {
    ItemController* item = nullptr;
    // The condition stores the item it finds, so the pointer is set exactly when the wait succeeds
    // within its 20 seconds.
    if (!runtime.RunUntil([&] { return (item = ItemInView(metal)) != nullptr; }, 20.0)) {
      ADD_FAILURE() << "no item in view";
      return false;
    }
    const engine::Ref<ItemController> thrown = item;
    // Counted before the press, so that the check at the end sees only what this throw added.
    const std::size_t vibrations = trace.OfKind("vibrate").size();
    // OnScreen holds a value here because ItemInView has just tested the same item and no step has
    // run since.
    Press(*OnScreen(*item));
    // One step lets the press take effect; an item still InMove after it was not picked.
    runtime.Step();
    if (thrown->IsOnState(ItemState::InMove)) {
      ADD_FAILURE() << "the press did not pick the item";
      return false;
    }
    auto& body = *thrown->GetComponent<engine::RigidBody>();
    int restingSteps = 0;
    const bool rested = runtime.RunUntil(
        [&] {
          // A slow moment, as at the top of a bounce, is not rest: three slow steps in a row are
          // needed and a fast one starts the count again. Speeds of 0.05, 0.3, 0.05, 0.05 and 0.05
          // count 1, 0, 1, 2, 3.
          restingSteps = body.IsSleeping() || glm::length(body.velocity()) < 0.1f ? restingSteps + 1 : 0;
          return restingSteps >= 3;
        },
        6.0);
    if (!rested) {
      ADD_FAILURE() << "the item did not come to rest; it is at " << thrown->transform().position().x << ", "
                    << thrown->transform().position().y << ", " << thrown->transform().position().z;
      return false;
    }
    // Kept for the tests to judge after their throws, so a landing far from the goal does not make
    // the throw itself fail.
    landings.push_back(glm::distance(thrown->transform().position(), Goal()));
    runtime.RunFor(0.2);
    EXPECT_TRUE(thrown->IsOnState(ItemState::OnTheBasket))
        << "rests at " << thrown->transform().position().x << ", " << thrown->transform().position().y << ", "
        << thrown->transform().position().z;
    // Looks for this very item in the score, since the total weight alone would not tell which
    // item was counted.
    const bool counted = std::any_of(Score().itemControllers.begin(), Score().itemControllers.end(),
                                     [&](const auto& in) { return in == thrown; });
    // The number of vibrations must grow by exactly one; a second one for the same catch fails the
    // throw as surely as none.
    return thrown->IsOnState(ItemState::OnTheBasket) && counted && trace.OfKind("vibrate").size() == vibrations + 1;
  }
  engine::Vec3 Goal() const {
    return assets->currentSingleScriptsContainer.GoalPositionsController->GetMainGoalPosition();
  }
  // Gives the level a recipe; the delivery list keeps its items.
  void SetRecipe(std::vector<game::OneMetalRatio> recipe) {
    // The level info is copied and the copy put in its place, so whoever still holds the old
    // pointer keeps the old recipe and the loaded one is not changed.
    auto level = std::make_shared<game::LevelInfo>(*assets->currentLevelInfo.LevelInfo);
    level->metalRatio.metalRatios = std::move(recipe);
    assets->currentLevelInfo.LevelInfo = level;
  }
  void ClickGoToMelting() {
    // Goes through the UI at the button's centre, as a finger would, so a button that is covered
    // or not interactable is not bypassed by calling its handler.
    Press(engine::ScreenCenterOf(*Ui().goToMeltingButton->sceneObject().GetComponent<engine::ScreenRect>()));
    runtime.Step();
  }

  // Declared first and therefore destroyed last, since the runtime and the clock below are built
  // on it.
  engine::World world;
  engine::HeadlessRuntime runtime{world};
  // Both captures exist before the constructor body runs, so they also catch what loading the
  // scene writes.
  engine::TraceCapture trace;
  engine::LogCapture log;
  platform::GameTimeClock clock{world.clock()};
  platform::RecordingVibrator vibrator;
  // Built from clock and vibrator, which must stay declared above it because members are
  // initialized in order of declaration.
  const platform::Services services{.clock = clock, .vibrator = vibrator};
  std::unique_ptr<GameAssets> assets;
  std::vector<float> landings;  // distance of each resting item from the goal point
};

TEST_F(FirstLevelScene, TheLevelStartsCollectingWithTenItemsOnTheBeltAndTheCameraAtTheBelt) {
  ASSERT_TRUE(assets);
  ASSERT_NE(FindPool(), nullptr);
  EXPECT_TRUE(log.Contains("level was loaded"));
  const auto stages = trace.OfKind("stage");
  // One event only: loading the level must not enter the collecting stage twice.
  ASSERT_EQ(stages.size(), 1u);
  EXPECT_EQ(stages[0].fields.dump(), R"({"level":1,"stage":"collecting"})");
  EXPECT_EQ(assets->allTimeObjectReference.CameraController->cameraPositionState(), game::CameraPositionState::Collect);
  EXPECT_EQ(Conveyor()->lastItemIndex, 10);  // ten placed; the first ones reach the belt's end soon
  EXPECT_NE(ItemInView(), nullptr);
  // The search is for the lower-case word anywhere in a line, and one hit fails the test.
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("warning"), std::string::npos) << line;
}

TEST_F(FirstLevelScene, OnlyTheBeltOrAThrowTakesTheLastItemNineUnitsFromTheSpacingOrigin) {
  ASSERT_TRUE(assets);
  const game::ConveyorItemsGenerator& conveyor = *Conveyor();
  const engine::Vec3 origin = conveyor.lastPositionTransform->transform().position();
  const float spacing = conveyor.maxDistanceBetweenTransforms;
  EXPECT_LT(glm::length(origin), spacing);  // where the pool parks items
  for (const auto& spawn : conveyor.transforms)
    EXPECT_LT(glm::distance(spawn->transform().position(), origin), spacing);
  // Every point of the basket is beyond it: a thrown last item cannot rest there and stall the belt.
  const game::BucketBoundsController& basket = *assets->currentSingleScriptsContainer.BucketBoundsController;
  // Clamping the origin to the box gives the box's nearest point to it: with x at 2 and a box from
  // -6 to -3 that is -3. An origin inside the box would give itself, and the zero distance would
  // fail below.
  const engine::Vec3 nearest = glm::clamp(origin, basket.bounds.min, basket.bounds.max);
  EXPECT_GT(glm::distance(nearest, origin), spacing + 0.5f)
      << "origin " << origin.x << " " << origin.z << " box " << basket.bounds.min.x << ".." << basket.bounds.max.x
      << " " << basket.bounds.min.z << ".." << basket.bounds.max.z;
}

TEST_F(FirstLevelScene, TapsThrowItemsIntoTheBasketUntilTheTargetWeightAndAPerfectMixGivesTheWeightStar) {
  ASSERT_TRUE(assets);
  // A metal taken from the delivery list is sure to come along the belt, so the wait for an item
  // of it can succeed.
  const game::MetalType metal = assets->currentLevelInfo.GeneratedItemsList.front().metalType;
  // With a recipe of one metal at 100 percent and throws of that metal alone, the mix matches
  // exactly.
  SetRecipe({{metal, 100.0f}});
  const float target = assets->currentLevelInfo.LevelInfo->maxWeight;
  int throws = 0;
  // The cap of 40 ends the loop if the weight stops growing; the assertion after it then reports
  // the shortfall.
  while (Score().GetTotalMetalWeight() < target && throws < 40) {
    ASSERT_TRUE(ThrowIntoBasket(metal)) << "throw " << throws;
    ++throws;
    // Checked after every throw, so the button must stay off right up to the target and come on
    // with the throw that reaches it.
    EXPECT_EQ(Ui().goToMeltingButton->interactable, Score().GetTotalMetalWeight() >= target);
  }
  ASSERT_GE(Score().GetTotalMetalWeight(), target);
  EXPECT_TRUE(Ui().goToMeltingButton->interactable);
  const auto sounds = trace.OfKind("sound");
  // At least one pickup sound per throw is asked for, not an exact number.
  EXPECT_GE(std::count_if(sounds.begin(), sounds.end(),
                          [](const engine::TraceEvent& e) { return e.fields["type"] == "GetItem"; }),
            throws);
  for (float distance : landings) EXPECT_LT(distance, 2.2f);  // the goal point is the basket's centre

  ClickGoToMelting();
  EXPECT_TRUE(Score().IsPerfectWeight);
  EXPECT_EQ(Score().StarsCount, 1);
  EXPECT_EQ(trace.OfKind("stage").back().fields["stage"], "melting");
  ASSERT_EQ(trace.OfKind("star").size(), 1u);
}

TEST_F(FirstLevelScene, AMixOutsideTheToleranceGivesNoWeightStar) {
  ASSERT_TRUE(assets);
  const game::MetalType metal = assets->currentLevelInfo.GeneratedItemsList.front().metalType;
  const game::MetalType other = metal == game::MetalType::Copper ? game::MetalType::Gold : game::MetalType::Copper;
  // The recipe wants equal halves while only the first metal is thrown, so the basket holds 100 to
  // 0 against 50 to 50. The line above makes sure the two metals differ.
  SetRecipe({{metal, 50.0f}, {other, 50.0f}});
  const float target = assets->currentLevelInfo.LevelInfo->maxWeight;
  int throws = 0;
  while (Score().GetTotalMetalWeight() < target && throws < 40) {
    ASSERT_TRUE(ThrowIntoBasket(metal)) << "throw " << throws;
    ++throws;
  }
  ClickGoToMelting();
  EXPECT_FALSE(Score().IsPerfectWeight);
  EXPECT_EQ(Score().StarsCount, 0);
  // A poor mix costs the star but does not hold the level back: melting starts all the same.
  EXPECT_EQ(trace.OfKind("stage").back().fields["stage"], "melting");
}

TEST_F(FirstLevelScene, AMissedThrowThatRestsOnTheFloorGoesBackToThePool) {
  ASSERT_TRUE(assets);
  // Aim every throw at the floor in front of the basket.
  assets->currentSingleScriptsContainer.GoalPositionsController->mainGoalPosition->transform().SetPosition(
      {-3.0f, 0.3f, -2.0f});
  ItemController* item = nullptr;
  ASSERT_TRUE(runtime.RunUntil([&] { return (item = ItemInView()) != nullptr; }, 20.0));
  const engine::Ref<ItemController> thrown = item;
  Press(*OnScreen(*item));
  runtime.Step();
  // The press has taken the item off the belt, but no basket has claimed it yet.
  ASSERT_EQ(thrown->currentState, ItemState::Default);
  const double thrownAt = engine::Time::time();
  // Being switched off is the sign that the pool has taken the item back.
  ASSERT_TRUE(runtime.RunUntil([&] { return !thrown->sceneObject().activeSelf(); }, 5.0));
  EXPECT_GT(engine::Time::time() - thrownAt, 1.5);  // a flight, then a second on the floor
  EXPECT_EQ(thrown->currentState, ItemState::InWait);
  EXPECT_TRUE(Score().itemControllers.empty());
}

TEST_F(FirstLevelScene, TenMinutesOfRandomTapsKeepThePoolBoundedAndBatchesComeOnlyBySpacingOrAThrow) {
  ASSERT_TRUE(assets);
  game::ConveyorItemsGenerator& conveyor = *Conveyor();
  game::DraggableShooter* shooter = nullptr;
  for (engine::SceneObject* root : world.RootObjects()) {
    if (!shooter) shooter = root->GetComponentInChildren<game::DraggableShooter>();
  }
  ASSERT_NE(shooter, nullptr);
  // Entries 0 to N - 3 are delivered in turn; three placements make a batch.
  const int cycle = static_cast<int>(assets->currentLevelInfo.GeneratedItemsList.size()) - 2;
  // A cycle of 3 would bring the index back to where it was after a batch, and the batch would
  // look like none.
  ASSERT_GT(cycle, 3);
  // The taps have their own generator with a fixed seed, so they do not depend on how many numbers
  // the game draws.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(0.0f, Camera().viewportSize().x);
  std::uniform_real_distribution<float> y(0.0f, Camera().viewportSize().y);
  int batches = 0;
  int throws = 0;
  int lastBatchStep = -10;
  std::size_t poolAtHalfTime = 0;
  for (int step = 0; step < 30000; ++step) {  // 600 s, a tap every half second
    if (step % 25 == 0) Press({x(random), y(random)});
    if (step == 15000) poolAtHalfTime = FindPool()->itemControllers.size();
    const int index = conveyor.lastItemIndex;
    // Kept only to compare addresses after the step; it is not dereferenced, as the item may be
    // gone by then.
    const game::IDraggable* thrownBefore = shooter->DraggableItem.Get();
    runtime.Step();
    throws += shooter->DraggableItem.Get() != thrownBefore ? 1 : 0;
    // Adding the cycle keeps the difference positive when the index wraps: from 26 to 1 with a
    // cycle of 28 is (1 - 26 + 28) % 28 = 3.
    const int placed = (conveyor.lastItemIndex - index + cycle) % cycle;
    if (placed == 0) continue;
    EXPECT_EQ(placed, 3) << "step " << step;
    // The starting value of -10 lets a batch in the very first step pass.
    EXPECT_GT(step - lastBatchStep, 1) << "batches in consecutive steps at " << step;
    lastBatchStep = step;
    ++batches;
  }
  const float speed = assets->currentLevelInfo.LevelInfo->conveyorSpeed;
  // The belt covers 600 times its speed, and every 9 units make room for a batch. At speed 1 that
  // is 66 after truncation, so from 65 up to 67 batches plus one for each throw are accepted.
  EXPECT_LE(batches, static_cast<int>(600.0f * speed / 9.0f) + throws + 1);
  EXPECT_GE(batches, static_cast<int>(600.0f * speed / 9.0f) - 1);
  EXPECT_GT(throws, 0);
  // Items come back to the pool from the belt's end, the floor and the catch below it: once the
  // basket is full, thrown items spill and return, and the pool stops growing.
  EXPECT_LE(FindPool()->itemControllers.size(), poolAtHalfTime + 10u);
}

// On a 540 x 960 phone the whole statuette, whichever is won, stands below the star panel and fills a
// good part of the screen.
TEST_F(FirstLevelScene, ThePrizeViewpointFramesEveryStatuetteBelowTheRatingPanel) {
  ASSERT_TRUE(assets);
  const engine::Vec2 screen{540.0f, 960.0f};
  // The UI and the camera viewport get the same size, so the panel's edge and the projected
  // vertices are in the same pixels.
  world.GetSystem<engine::UiSystem>()->SetScreenSize(screen);
  const engine::SceneObject& panel = Ui().ratingPanelController->sceneObject();
  // Screen y grows upwards, so the smallest y of the panel is its lower edge.
  const float panelBottom = panel.GetComponent<engine::ScreenRect>()->screenRect().min.y;
  const engine::Transform* view =
      assets->currentSingleScriptsContainer.CameraPositions->GetTransformByType(game::CameraPositionState::OscarView);
  ASSERT_NE(view, nullptr);
  // The camera is placed at the viewpoint by hand, and no step is run afterwards, so nothing moves
  // it before the measuring is done.
  auto& camera = const_cast<engine::Camera&>(Camera());
  camera.SetViewportSize(screen);
  camera.transform().SetPosition(view->position());
  camera.transform().SetRotation(view->rotation());

  const auto statuettes = Level().containerController->oscarControllers;
  ASSERT_GE(statuettes.size(), 3u);
  for (const auto& statuette : statuettes) {
    const engine::Mesh& mesh = *statuette->GetComponent<engine::MeshRenderer>()->mesh();
    // Each limit starts at the opposite end of the screen, so the vertices pull them to the real
    // extent.
    float low = screen.y, high = 0.0f;
    for (const engine::Vec3& vertex : mesh.vertices()) {
      const engine::Vec3 point = camera.WorldToScreenPoint(statuette->transform().TransformPoint(vertex));
      // Fatal, because a vertex behind the camera has no usable screen position and would spoil
      // the limits.
      ASSERT_GT(point.z, 0.0f) << mesh.name();
      EXPECT_GT(point.x, 0.0f) << mesh.name();
      EXPECT_LT(point.x, screen.x) << mesh.name();
      low = std::min(low, point.y);
      high = std::max(high, point.y);
    }
    EXPECT_GT(low, 0.0f) << mesh.name();
    EXPECT_LT(high, panelBottom - 10.0f) << mesh.name() << " reaches under the star panel";
    // On this screen the statuette must span more than 336 of the 960 pixels.
    EXPECT_GT(high - low, screen.y * 0.35f) << mesh.name() << " is small on screen";
  }
}

}  // namespace
}  // namespace content
