// A headless world with the game's systems, small test assets and the shipped user interface, with
// handles on the widgets that the tests drive and read.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/game_assets.h"
#include "engine/app/headless_runtime.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_bar.h"
#include "game/items/item_controller.h"
#include "game/items/pool_controller.h"
#include "game/prize/hummer_shot_progress_bar.h"
#include "game/prize/moving_progressbar.h"
#include "game/ui/balance_bar_image.h"
#include "game/ui/game_ui_controller.h"
#include "game/ui/progress_bar_controller.h"
#include "game/ui/rating_panel_controller.h"
#include "game/ui/ui_controller.h"
#include "game/ui/weight_progress_bar_controller.h"

namespace game::testing {

class UiWorld : public ::testing::Test {
 protected:
  UiWorld();
  ~UiWorld() override;

  // The current level: recipe lines, target weight 10 kg, the hammer bar at speed 1.
  void SetRecipe(std::vector<OneMetalRatio> recipe);
  // An active item of the catalogue (gold coin 4 kg, gold medal 1 kg, zinc pan 6 kg), built by the
  // item template.
  ItemController& Item(MetalType metal, ItemType shape);

  // The shipped user interface, as authored: the collecting layout with the later stages hidden.
  UiController& BuildUi();
  // "on" or "off" (own flag) for each widget directly under the UI's root, by object name.
  std::map<std::string, std::string> WidgetStates() const;

  void Step(int frames = 1) { runtime.Steps(frames); }

  std::unique_ptr<content::GameAssets> assets;
  CurrentLevelInfo& currentLevelInfo;
  AllTimeObjectReference& allTime;
  CurrentPlayerScore& score;
  ItemTemplateResolver itemTemplates;
  engine::World world;
  engine::HeadlessRuntime runtime{world};

  // Parts of the UI built by BuildUi, found through the UI controller's references.
  UiController* ui = nullptr;
  GameUIController* metalBars = nullptr;
  ProgressBarController* bars = nullptr;
  WeightProgressBarController* weightBar = nullptr;
  engine::Image* weightFill = nullptr;
  engine::Image* weightIcon = nullptr;
  engine::Image* temperatureFill = nullptr;
  engine::ScrollBar* pourScroll = nullptr;
  HummerShotProgressBar* hammerBar = nullptr;
  MovingProgressbar* marker = nullptr;
  engine::ScrollBar* markerScroll = nullptr;
  RatingPanelController* rating = nullptr;
};

}  // namespace game::testing
