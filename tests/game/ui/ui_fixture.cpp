// The UI test world.
#include "ui_fixture.h"

#include "content/templates/item_template.h"
#include "content/templates/ui_template.h"
#include "engine/core/log.h"
#include "game/ui/fill_container_progress_bar_controller.h"
#include "game/ui/progress_bar_slider_controller.h"
#include "game/ui/progressbar_fill_updater.h"
#include "game/ui/temperature_progress_bar_controller.h"
#include "support/game_systems.h"
#include "support/test_assets.h"

namespace game::testing {

// Sets up the world that the UI tests share and finds the widgets in it. The constructor creates
// assets with three items, binds the level, registry and score references to objects inside them,
// then adds the game systems and a default recipe. BuildUi has to run before a test uses the
// widget handles or WidgetStates, because the handles are null until then. Item and SetRecipe
// supply what the score and the bars work on.
UiWorld::UiWorld()
    : assets(content::testing::TestAssets({{MetalType::Gold, ItemType::Coin, 4.0f, "GoldCoin"},
                                           {MetalType::Gold, ItemType::Medal, 1.0f, "GoldMedal"},
                                           {MetalType::Zinc, ItemType::Pan, 6.0f, "ZincPan"}})),
      currentLevelInfo(assets->currentLevelInfo),
      allTime(assets->allTimeObjectReference),
      score(assets->currentPlayerScore),
      itemTemplates(content::ItemTemplates(*assets)) {
  engine::Log::SetConsoleEnabled(false);
  content::testing::AddGameSystems(world);
  SetRecipe({{MetalType::Gold, 40.0f}, {MetalType::Zinc, 60.0f}});
}

UiWorld::~UiWorld() {
  // The objects go while the assets, the score and the runtime still exist, and before the console
  // is switched back on, so that what they log on the way out stays off it.
  world.DestroyAll();
  engine::Log::SetConsoleEnabled(true);
}

void UiWorld::SetRecipe(std::vector<OneMetalRatio> recipe) {
  // A new level replaces the current one, so limits that a test changed earlier return to the
  // values set here.
  auto level = std::make_shared<LevelInfo>();
  level->metalRatio.metalRatios = std::move(recipe);
  level->maxWeight = 10.0f;
  level->weightRange = 3.0f;
  level->hummerShotSpeed = 1.0f;
  currentLevelInfo.LevelInfo = level;
}

ItemController& UiWorld::Item(MetalType metal, ItemType shape) {
  const MetalItemPrefabInfo* entry = assets->metalItemsContainer.GetItem(metal, shape);
  EXPECT_NE(entry, nullptr) << "the UI tests' catalogue has no " << MetalTypeName(metal) << ' ' << ItemTypeName(shape);
  // EXPECT_NE records a failure but does not stop the test, so a missing entry falls back to a
  // template without a catalogue entry instead of dereferencing null.
  const engine::ObjectTemplate itemTemplate =
      entry ? itemTemplates(entry->prefab) : content::ItemTemplate(*assets, {metal, shape}, nullptr);
  return *world.Instantiate(itemTemplate).GetComponent<ItemController>();
}

UiController& UiWorld::BuildUi() {
  // A second call creates another interface and points the handles at it; the earlier one stays in
  // the world.
  ui = world.Instantiate(content::UiTemplate(*assets)).GetComponent<UiController>();
  metalBars = ui->metalRatioProgress.Get();
  bars = ui->progressBarController.Get();
  weightBar = bars->weightProgressBar->GetComponent<WeightProgressBarController>();
  weightFill = weightBar->progressbarFillUpdater->image.Get();
  weightIcon = weightBar->icon.Get();
  auto* temperatureBar = bars->temperatureProgressBar->GetComponent<TemperatureProgressBarController>();
  temperatureFill = temperatureBar->progressbarFillUpdater->image.Get();
  auto* pourBar = bars->progressBarPourController->GetComponent<FillContainerProgressBarController>();
  pourScroll = pourBar->progressBarSliderController->scrollbar.Get();
  hammerBar = bars->hummerShotProgressBar.Get();
  marker = hammerBar->movingProgressbar.Get();
  markerScroll = marker->scrollbar.Get();
  rating = ui->ratingPanelController.Get();
  return *ui;
}

std::map<std::string, std::string> UiWorld::WidgetStates() const {
  std::map<std::string, std::string> states;
  for (const engine::SceneObject* widget : ui->sceneObject().children()) {
    // The map is keyed by object name, so two widgets with the same name would share one entry.
    states[widget->name()] = widget->activeSelf() ? "on" : "off";
  }
  return states;
}

}  // namespace game::testing
