// The UI test world.
#include "ui_fixture.h"

#include "engine/core/log.h"
#include "engine/ui/layout_element.h"
#include "game/ui/balance_bar_image.h"
#include "game/ui/fill_container_progress_bar_controller.h"
#include "game/ui/progress_bar_slider_controller.h"
#include "game/ui/result_game_controller.h"
#include "game/ui/star_image_controller.h"
#include "game/ui/temperature_progress_bar_controller.h"

namespace game::testing {

UiWorld::UiWorld() {
  engine::Log::SetConsoleEnabled(false);
  catalogue.metalItemPrefabInfos = {{MetalType::Gold, ItemType::Coin, 4.0f, "GoldCoin"},
                                    {MetalType::Gold, ItemType::Medal, 1.0f, "GoldMedal"},
                                    {MetalType::Zinc, ItemType::Pan, 6.0f, "ZincPan"}};
  score.currentLevelInfo = &currentLevelInfo;
  score.currentSingleScriptsContainer = &registry;
  score.allTimeObjectReference = &allTime;
  SetRecipe({{MetalType::Gold, 40.0f}, {MetalType::Zinc, 60.0f}});
}

UiWorld::~UiWorld() {
  world.DestroyAll();
  engine::Log::SetConsoleEnabled(true);
}

void UiWorld::SetRecipe(std::vector<OneMetalRatio> recipe) {
  auto level = std::make_shared<LevelInfo>();
  level->metalRatio.metalRatios = std::move(recipe);
  level->maxWeight = 10.0f;
  level->weightRange = 3.0f;
  level->hummerShotSpeed = 1.0f;
  currentLevelInfo.LevelInfo = level;
}

ItemController& UiWorld::Item(MetalType metal, ItemType shape) {
  engine::SceneObject& object = world.Instantiate([&](engine::SceneObject& root) {
    auto& item = root.AddComponent<ItemController>();
    item.itemWithMetal = {metal, shape};
    item.metalItemsContainer = &catalogue;
    item.playerScore = &score;
  });
  return *object.GetComponent<ItemController>();
}

namespace {

// One segment per metal of the catalogue's metals, hidden.
std::vector<engine::Ref<BalanceBarImage>> Segments(engine::SceneObject& bar) {
  std::vector<engine::Ref<BalanceBarImage>> segments;
  for (MetalType metal : {MetalType::Gold, MetalType::Zinc, MetalType::Copper}) {
    engine::SceneObject& object = bar.world().CreateObject(std::string(MetalTypeName(metal)), &bar);
    auto& segment = object.AddComponent<BalanceBarImage>();
    segment.metalType = metal;
    segment.layoutElement = &object.AddComponent<engine::LayoutElement>();
    object.SetActive(false);
    segments.emplace_back(&segment);
  }
  return segments;
}

}  // namespace

UiController& UiWorld::BuildUi() {
  world.Instantiate([&](engine::SceneObject& root) {
    auto child = [&](const char* name, engine::SceneObject& parent, bool active) -> engine::SceneObject& {
      engine::SceneObject& object = world.CreateObject(name, &parent);
      object.SetActive(active);
      widgets[name] = &object;
      return object;
    };
    root.SetName("UI");
    bars = &root.AddComponent<ProgressBarController>();
    bars->currentPlayerScore = &score;

    engine::SceneObject& drag = child("draggable panel", root, true);
    engine::SceneObject& metal = child("metal bars", root, true);
    metalBars = &metal.AddComponent<GameUIController>();
    metalBars->currentLevelInfo = &currentLevelInfo;
    metalBars->currentPlayerScore = &score;
    metalBars->recipeBarImagesList = Segments(world.CreateObject("recipe", &metal));
    metalBars->balanceBarImagesList = Segments(world.CreateObject("balance", &metal));

    engine::SceneObject& weight = child("weight bar", root, true);
    weightFill = &world.CreateObject("fill", &weight).AddComponent<engine::Image>();
    weightFill->SetFillAmount(0.0f);
    weightIcon = &world.CreateObject("icon", &weight).AddComponent<engine::Image>();
    auto& weightDriver = weight.AddComponent<ProgressbarFillUpdater>();
    weightDriver.image = weightFill;
    weightBar = &weight.AddComponent<WeightProgressBarController>();
    weightBar->currentPlayerScore = &score;
    weightBar->progressbarFillUpdater = &weightDriver;
    weightBar->icon = weightIcon;
    weightBar->goodColor = kGoodTint;
    weightBar->badColor = kBadTint;
    bars->weightProgressBar = weightBar;

    engine::SceneObject& temperature = child("temperature bar", root, false);
    temperatureFill = &world.CreateObject("fill", &temperature).AddComponent<engine::Image>();
    temperatureFill->SetFillAmount(0.0f);
    auto& temperatureDriver = temperature.AddComponent<ProgressbarFillUpdater>();
    temperatureDriver.image = temperatureFill;
    auto& temperatureBar = temperature.AddComponent<TemperatureProgressBarController>();
    temperatureBar.currentPlayerScore = &score;
    temperatureBar.progressbarFillUpdater = &temperatureDriver;
    bars->temperatureProgressBar = &temperatureBar;

    engine::SceneObject& pour = child("pour bar", root, false);
    pourScroll = &pour.AddComponent<engine::ScrollBar>();
    auto& pourDriver = pour.AddComponent<ProgressBarSliderController>();
    pourDriver.scrollbar = pourScroll;
    auto& pourBar = pour.AddComponent<FillContainerProgressBarController>();
    pourBar.currentPlayerScore = &score;
    pourBar.progressBarSliderController = &pourDriver;
    bars->progressBarPourController = &pourBar;

    engine::SceneObject& hammer = child("hammer bar", root, true);
    markerScroll = &hammer.AddComponent<engine::ScrollBar>();
    marker = &hammer.AddComponent<MovingProgressbar>();
    marker->scrollbar = markerScroll;
    marker->currentLevelInfo = &currentLevelInfo;
    hammerBar = &hammer.AddComponent<HummerShotProgressBar>();
    hammerBar->movingProgressbar = marker;
    bars->hummerShotProgressBar = hammerBar;

    auto& goToMelting = child("go-to-melting button", root, true).AddComponent<engine::Button>();
    auto& melt = child("melt button", root, false).AddComponent<engine::Button>();
    engine::SceneObject& casting = child("casting panel", root, false);
    auto& hammerPanel = child("hammer-shot panel", root, false).AddComponent<engine::Image>();

    engine::SceneObject& ratingPanel = child("rating panel", root, false);
    rating = &ratingPanel.AddComponent<RatingPanelController>();
    rating->currentPlayerScore = &score;
    engine::SceneObject& stars = world.CreateObject("stars", &ratingPanel);
    stars.SetActive(false);
    rating->starObject = &stars;
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& starObject = world.CreateObject("star", &stars);
      auto& star = starObject.AddComponent<StarImageController>();
      star.starImage = &starObject.AddComponent<engine::Image>();
      star.starImage->color = kDarkStar;
      star.activeColor = kLitStar;
      star.unactiveColor = kDarkStar;
      rating->starsControllers.emplace_back(&star);
    }
    auto& result = child("result panel", root, true).AddComponent<ResultGameController>();

    ui = &root.AddComponent<UiController>();
    ui->draggablePanel = &drag;
    ui->goToMeltingButton = &goToMelting;
    ui->castingPanel = &casting;
    ui->allTimeObjectReference = &allTime;
    ui->metalRatioProgress = metalBars;
    ui->resultGameController = &result;
    ui->makeMeltButton = &melt;
    ui->ratingPanelController = rating;
    ui->progressBarController = bars;
    ui->hummerShotPanel = &hammerPanel;
  });
  return *ui;
}

std::map<std::string, std::string> UiWorld::WidgetStates() const {
  std::map<std::string, std::string> states;
  for (const auto& [name, object] : widgets) states[name] = object->activeSelf() ? "on" : "off";
  return states;
}

}  // namespace game::testing
