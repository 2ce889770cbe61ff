// A headless world with a score, a current level and a UI controller whose widgets are plain objects.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/app/headless_runtime.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_bar.h"
#include "game/items/item_controller.h"
#include "game/level/metal_items_container.h"
#include "game/prize/hummer_shot_progress_bar.h"
#include "game/prize/moving_progressbar.h"
#include "game/score/current_player_score.h"
#include "game/shared/all_time_object_reference.h"
#include "game/shared/current_level_info.h"
#include "game/shared/current_single_scripts_container.h"
#include "game/ui/balance_bar_image.h"
#include "game/ui/game_ui_controller.h"
#include "game/ui/progress_bar_controller.h"
#include "game/ui/progressbar_fill_updater.h"
#include "game/ui/rating_panel_controller.h"
#include "game/ui/ui_controller.h"
#include "game/ui/weight_progress_bar_controller.h"

namespace game::testing {

inline const engine::Color kGoodTint{0.0f, 1.0f, 0.0f, 1.0f};
inline const engine::Color kBadTint{1.0f, 0.0f, 0.0f, 1.0f};
inline const engine::Color kLitStar{1.0f, 0.8f, 0.0f, 1.0f};
inline const engine::Color kDarkStar{0.3f, 0.3f, 0.3f, 1.0f};

class UiWorld : public ::testing::Test {
 protected:
  UiWorld();
  ~UiWorld() override;

  // The current level: recipe lines, target weight 10 kg, the hammer bar at speed 1.
  void SetRecipe(std::vector<OneMetalRatio> recipe);
  // An active item of the catalogue (gold coin 4 kg, gold medal 1 kg, zinc pan 6 kg).
  ItemController& Item(MetalType metal, ItemType shape);

  // The whole user interface, authored in its collecting layout with the later stages hidden.
  UiController& BuildUi();
  // "on" or "off" (own flag) for each widget of the UI built by BuildUi.
  std::map<std::string, std::string> WidgetStates() const;

  void Step(int frames = 1) { runtime.Steps(frames); }

  engine::World world;
  engine::HeadlessRuntime runtime{world};
  MetalItemsContainer catalogue;
  CurrentLevelInfo currentLevelInfo;
  CurrentSingleScriptsContainer registry;
  AllTimeObjectReference allTime;
  CurrentPlayerScore score;

  // Parts of the UI built by BuildUi.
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
  std::map<std::string, engine::SceneObject*> widgets;
};

}  // namespace game::testing
