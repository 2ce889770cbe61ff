// The user interface template: the parts of its layout that come from the assets, and a clean build.
#include "content/templates/ui_template.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/game_assets.h"
#include "engine/app/headless_runtime.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "game/ui/balance_bar_image.h"
#include "game/ui/game_ui_controller.h"
#include "game/ui/ui_controller.h"
#include "support/game_systems.h"
#include "support/test_assets.h"

namespace content {
namespace {

class UiTemplateTest : public ::testing::Test {
 protected:
  UiTemplateTest() {
    engine::Log::SetConsoleEnabled(false);
    testing::AddGameSystems(world);
  }
  ~UiTemplateTest() override {
    world.DestroyAll();
    engine::Log::SetConsoleEnabled(true);
  }

  game::UiController& BuildUi() { return *world.Instantiate(UiTemplate(*assets)).GetComponent<game::UiController>(); }

  std::unique_ptr<GameAssets> assets = testing::TestAssets();
  engine::World world;
  engine::HeadlessRuntime runtime{world};
};

TEST_F(UiTemplateTest, TheUiBuildsAndRunsThroughAWholeLevelWithoutAWarning) {
  engine::LogCapture log;
  game::UiController& ui = BuildUi();
  ui.StartLevel();
  runtime.Steps(5);
  for (void (game::UiController::*view)() :
       {&game::UiController::MetalMeltingView, &game::UiController::MetalCastingView,
        &game::UiController::BoxOpeningView, &game::UiController::OscarView, &game::UiController::EndGame}) {
    (ui.*view)();
    runtime.Steps(5);
  }
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(UiTemplateTest, EachMetalBarHasOneHiddenSegmentPerMetalInTheMetalsColour) {
  const game::GameUIController& bars = *BuildUi().metalRatioProgress;
  for (const auto* segments : {&bars.recipeBarImagesList, &bars.balanceBarImagesList}) {
    ASSERT_EQ(segments->size(), game::kAllMetalTypes.size());
    for (std::size_t i = 0; i < segments->size(); ++i) {
      const game::BalanceBarImage& segment = *(*segments)[i];
      EXPECT_EQ(segment.metalType, game::kAllMetalTypes[i]);
      EXPECT_EQ(segment.GetComponent<engine::Image>()->color,
                assets->metalColorsContainer.GetMetalColor(segment.metalType));
      EXPECT_FALSE(segment.sceneObject().activeSelf());
    }
  }
}

TEST_F(UiTemplateTest, TheHammerBarMarksTheTuningsPerfectZone) {
  assets->levelInfosContainer.levelBaseSettings.hummerShotMinimalPerfectZone = 30.0f;
  assets->levelInfosContainer.levelBaseSettings.hummerShotMaximalPerfectZone = 70.0f;
  engine::SceneObject* zone = BuildUi().sceneObject().FindChild("HammerBar")->FindChild("PerfectZone");
  ASSERT_NE(zone, nullptr);
  const auto& rect = *zone->GetComponent<engine::ScreenRect>();
  EXPECT_FLOAT_EQ(rect.anchorMin.x, 0.3f);
  EXPECT_FLOAT_EQ(rect.anchorMax.x, 0.7f);
}

}  // namespace
}  // namespace content
