// Building the user interface: panels, bars, buttons and their controllers.
#include "content/templates/ui_template.h"

#include <string>
#include <vector>

#include "content/game_assets.h"
#include "content/templates/widget_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/scroll_bar.h"
#include "game/forge/casting_panel_controller.h"
#include "game/forge/melt_button_controller.h"
#include "game/forge/melt_draggable.h"
#include "game/prize/hummer_shot_panel.h"
#include "game/prize/hummer_shot_progress_bar.h"
#include "game/prize/moving_progressbar.h"
#include "game/shared/metal_type.h"
#include "game/ui/balance_bar_image.h"
#include "game/ui/fill_container_progress_bar_controller.h"
#include "game/ui/game_ui_controller.h"
#include "game/ui/progress_bar_controller.h"
#include "game/ui/progress_bar_slider_controller.h"
#include "game/ui/progressbar_fill_updater.h"
#include "game/ui/rating_panel_controller.h"
#include "game/ui/result_game_controller.h"
#include "game/ui/star_image_controller.h"
#include "game/ui/temperature_progress_bar_controller.h"
#include "game/ui/ui_controller.h"
#include "game/ui/weight_progress_bar_controller.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kBottom{0.5f, 0.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};
// The stage bars share one place below the metal bars.
constexpr Vec2 kStageBarPosition{40.0f, -350.0f};
constexpr Vec2 kStageBarSize{800.0f, 56.0f};

const Color kPanelBack{0.08f, 0.09f, 0.12f, 0.72f};
const Color kTrack{0.16f, 0.17f, 0.21f, 0.9f};
const Color kFrame{0.92f, 0.9f, 0.84f, 0.85f};
const Color kBarText{1.0f, 1.0f, 1.0f, 0.9f};
const Color kButton{0.96f, 0.55f, 0.16f, 1.0f};
// The darker lip under a button's face that makes it read as something to press.
const Color kButtonEdge{0.0f, 0.0f, 0.0f, 0.35f};
constexpr float kButtonEdgeHeight = 14.0f;
const Color kHold{0.86f, 0.27f, 0.14f, 1.0f};
const Color kPour{0.98f, 0.66f, 0.12f, 1.0f};
const Color kGood{0.32f, 0.82f, 0.36f, 1.0f};
const Color kBad{0.93f, 0.36f, 0.26f, 1.0f};
const Color kStarEarned{1.0f, 0.83f, 0.2f, 1.0f};
const Color kStarMissed{0.33f, 0.34f, 0.4f, 1.0f};

// One row of nine metal segments, laid out side by side by flexible width.
std::vector<engine::Ref<game::BalanceBarImage>> MetalBar(SceneObject& parent, const char* name, float anchorBottom,
                                                         float anchorTop, const GameAssets& assets) {
  SceneObject& bar = CreateWidget(parent, name, {{0.0f, anchorBottom}, {1.0f, anchorTop}, kCentre, {0, 0}, {-24, -12}});
  AddImage(bar, kTrack, false);
  bar.AddComponent<engine::HorizontalLayout>().spacing = 4.0f;
  std::vector<engine::Ref<game::BalanceBarImage>> segments;
  for (game::MetalType metal : game::kAllMetalTypes) {
    SceneObject& segment = CreateWidget(bar, std::string(game::MetalTypeName(metal)), WidgetPlacement::Fill());
    AddImage(segment, assets.metalColorsContainer.GetMetalColor(metal), false);
    auto& layout = segment.AddComponent<engine::LayoutElement>();
    layout.flexibleWidth = 0.0f;
    auto& image = segment.AddComponent<game::BalanceBarImage>();
    image.layoutElement = &layout;
    image.metalType = metal;
    segment.SetActive(false);
    segments.emplace_back(&image);
  }
  return segments;
}

game::GameUIController& MetalRatioPanel(SceneObject& root, GameAssets& assets) {
  SceneObject& panel = CreateWidget(root, "MetalRatioPanel", WidgetPlacement::At(kTop, {0, -170}, {960, 200}));
  AddImage(panel, kPanelBack, false);
  auto& controller = panel.AddComponent<game::GameUIController>();
  controller.currentLevelInfo = &assets.currentLevelInfo;
  controller.currentPlayerScore = &assets.currentPlayerScore;
  controller.recipeBarImagesList = MetalBar(panel, "RecipeBar", 0.5f, 1.0f, assets);
  controller.balanceBarImagesList = MetalBar(panel, "BalanceBar", 0.0f, 0.5f, assets);
  return controller;
}

// A bar root at the stage bars' place: a light frame round a dark track under everything else.
SceneObject& StageBar(SceneObject& root, const char* name) {
  SceneObject& bar = CreateWidget(root, name, WidgetPlacement::At(kTop, kStageBarPosition, kStageBarSize));
  AddImage(CreateWidget(bar, "Frame", WidgetPlacement::Fill(-4.0f)), kFrame, false);
  AddImage(CreateWidget(bar, "Track", WidgetPlacement::Fill()), kTrack, false);
  return bar;
}

// The bar's name over its fill, so a player knows which bar is which.
void BarCaption(SceneObject& bar, const char* text) {
  AddLabel(CreateWidget(bar, "Caption", WidgetPlacement::Fill()), text, 36.0f, kBarText);
}

game::ProgressbarFillUpdater& FillDriver(SceneObject& bar, const Color& fillColor) {
  engine::Image& fill = AddImage(CreateWidget(bar, "Fill", WidgetPlacement::Fill(4.0f)), fillColor, false);
  fill.SetFillAmount(0.0f);
  auto& driver = bar.AddComponent<game::ProgressbarFillUpdater>();
  driver.image = &fill;
  return driver;
}

game::BaseProgressBar& WeightBar(SceneObject& root, GameAssets& assets) {
  SceneObject& bar = StageBar(root, "WeightBar");
  game::ProgressbarFillUpdater& driver = FillDriver(bar, kBad);
  engine::Image& icon =
      AddImage(CreateWidget(bar, "Icon", WidgetPlacement::At({0, 0.5f}, {-60, 0}, {80, 80})), kBad, false);
  auto& weight = bar.AddComponent<game::WeightProgressBarController>();
  weight.currentPlayerScore = &assets.currentPlayerScore;
  weight.progressbarFillUpdater = &driver;
  weight.icon = &icon;
  weight.goodColor = kGood;
  weight.badColor = kBad;
  BarCaption(bar, "Weight");
  return weight;
}

game::BaseProgressBar& TemperatureBar(SceneObject& root, GameAssets& assets) {
  SceneObject& bar = StageBar(root, "TemperatureBar");
  game::ProgressbarFillUpdater& driver = FillDriver(bar, kHold);
  auto& temperature = bar.AddComponent<game::TemperatureProgressBarController>();
  temperature.currentPlayerScore = &assets.currentPlayerScore;
  temperature.progressbarFillUpdater = &driver;
  BarCaption(bar, "Heat");
  bar.SetActive(false);
  return temperature;
}

game::BaseProgressBar& PourBar(SceneObject& root, GameAssets& assets) {
  SceneObject& bar = StageBar(root, "PourBar");
  auto& scrollbar = bar.AddComponent<engine::ScrollBar>();
  scrollbar.SetSize(0.08f);
  auto& driver = bar.AddComponent<game::ProgressBarSliderController>();
  driver.scrollbar = &scrollbar;
  auto& pour = bar.AddComponent<game::FillContainerProgressBarController>();
  pour.currentPlayerScore = &assets.currentPlayerScore;
  pour.progressBarSliderController = &driver;
  BarCaption(bar, "Pour");
  bar.SetActive(false);
  return pour;
}

game::HummerShotProgressBar& HammerBar(SceneObject& root, GameAssets& assets) {
  SceneObject& bar = CreateWidget(root, "HammerBar", WidgetPlacement::At(kTop, {0, -560}, {900, 90}));
  AddImage(CreateWidget(bar, "Track", WidgetPlacement::Fill()), kTrack, false);
  // The perfect zone of the tuning, as fractions of the bar.
  const game::LevelBaseSettings& tuning = assets.levelInfosContainer.levelBaseSettings;
  SceneObject& zone = CreateWidget(bar, "PerfectZone", WidgetPlacement::Fill());
  auto& zoneRect = *zone.GetComponent<engine::ScreenRect>();
  zoneRect.anchorMin = {tuning.hummerShotMinimalPerfectZone / 100.0f, 0.0f};
  zoneRect.anchorMax = {tuning.hummerShotMaximalPerfectZone / 100.0f, 1.0f};
  AddImage(zone, kGood, false);
  auto& scrollbar = bar.AddComponent<engine::ScrollBar>();
  scrollbar.SetSize(0.04f);
  auto& marker = bar.AddComponent<game::MovingProgressbar>();
  marker.scrollbar = &scrollbar;
  marker.currentLevelInfo = &assets.currentLevelInfo;
  auto& front = bar.AddComponent<game::HummerShotProgressBar>();
  front.movingProgressbar = &marker;
  bar.SetActive(false);
  return front;
}

engine::Button& LabelledButton(SceneObject& root, const char* name, const WidgetPlacement& placement,
                               const Color& color, const char* text) {
  SceneObject& widget = CreateWidget(root, name, placement);
  AddImage(widget, color);
  AddLabel(widget, text, 64.0f);
  SceneObject& edge =
      CreateWidget(widget, "Edge", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {0, 0}, {0, kButtonEdgeHeight}});
  AddImage(edge, kButtonEdge, false);
  auto& button = widget.AddComponent<engine::Button>();
  button.disabledTint = {0.55f, 0.55f, 0.58f, 0.7f};
  return button;
}

game::RatingPanelController& RatingPanel(SceneObject& root, GameAssets& assets) {
  // Along the top, so that the statuette below it stays in full view.
  SceneObject& panel = CreateWidget(root, "RatingPanel", WidgetPlacement::At(kTop, {0, -250}, {900, 280}));
  AddImage(panel, kPanelBack, false);
  SceneObject& stars = CreateWidget(panel, "Stars", WidgetPlacement::Fill(30.0f));
  stars.AddComponent<engine::HorizontalLayout>().spacing = 40.0f;
  auto& rating = panel.AddComponent<game::RatingPanelController>();
  rating.currentPlayerScore = &assets.currentPlayerScore;
  rating.starObject = &stars;
  for (int i = 0; i < 3; ++i) {
    SceneObject& star = CreateWidget(stars, "Star" + std::to_string(i + 1), WidgetPlacement::Fill());
    star.AddComponent<engine::LayoutElement>();
    auto& controller = star.AddComponent<game::StarImageController>();
    controller.starImage = &AddImage(star, kStarMissed, false);
    controller.activeColor = kStarEarned;
    controller.unactiveColor = kStarMissed;
    rating.starsControllers.emplace_back(&controller);
  }
  stars.SetActive(false);
  panel.SetActive(false);
  return rating;
}

game::ResultGameController& ResultPanel(SceneObject& root) {
  SceneObject& panel = CreateWidget(root, "ResultPanel", WidgetPlacement::At(kCentre, {0, 0}, {800, 260}));
  AddImage(panel, kPanelBack, false);
  AddLabel(panel, "Level complete", 80.0f);
  auto& result = panel.AddComponent<game::ResultGameController>();
  panel.SetActive(false);
  return result;
}

void BuildUi(SceneObject& root, GameAssets& assets) {
  root.SetName("UI");
  root.AddComponent<engine::Canvas>();
  auto& bars = root.AddComponent<game::ProgressBarController>();
  bars.currentPlayerScore = &assets.currentPlayerScore;

  // Presses on the play area pick items, so the draggable panel catches no pointer itself.
  SceneObject& draggablePanel = CreateWidget(root, "DraggablePanel", WidgetPlacement::Fill());
  game::GameUIController& metalRatio = MetalRatioPanel(root, assets);
  bars.weightProgressBar = &WeightBar(root, assets);
  bars.temperatureProgressBar = &TemperatureBar(root, assets);
  bars.progressBarPourController = &PourBar(root, assets);
  bars.hummerShotProgressBar = &HammerBar(root, assets);

  engine::Button& goToMelting =
      LabelledButton(root, "GoToMeltingButton", WidgetPlacement::At(kBottom, {0, 230}, {620, 180}), kButton, "Melt");
  auto& meltButton = goToMelting.sceneObject().AddComponent<game::MeltButtonController>();
  meltButton.currentSingleScriptsContainer = &assets.currentSingleScriptsContainer;
  meltButton.allTimeObjectReference = &assets.allTimeObjectReference;
  goToMelting.onClick.Add(&meltButton, &game::MeltButtonController::PlaySound);
  goToMelting.onClick.Add(&meltButton, &game::MeltButtonController::GoToMeltButton_Click);
  engine::Button& melt =
      LabelledButton(root, "MeltButton", WidgetPlacement::At(kBottom, {0, 320}, {400, 400}), kHold, "Hold to melt");
  auto& meltControl = melt.sceneObject().AddComponent<game::MeltDraggable>();
  meltControl.currentSingleScriptsContainer = &assets.currentSingleScriptsContainer;
  meltControl.allTimeObjectReference = &assets.allTimeObjectReference;
  melt.sceneObject().SetActive(false);

  SceneObject& casting = CreateWidget(root, "CastingPanel", WidgetPlacement::At(kBottom, {0, 300}, {620, 260}));
  AddImage(casting, kPour);
  AddLabel(casting, "Hold to pour", 64.0f);
  AddImage(CreateWidget(casting, "Edge", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {0, 0}, {0, kButtonEdgeHeight}}),
           kButtonEdge, false);
  casting.AddComponent<game::CastingPanelController>().currentSingleScriptsContainer =
      &assets.currentSingleScriptsContainer;
  casting.SetActive(false);

  SceneObject& hammerPanel =
      CreateWidget(root, "HummerShotPanel", {{0.0f, 0.0f}, {1.0f, 0.6f}, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f}});
  AddImage(hammerPanel, Color::Clear());
  AddLabel(hammerPanel, "Tap to strike", 72.0f);
  auto& hammerTarget = hammerPanel.AddComponent<game::HummerShotPanel>();
  hammerTarget.currentSingleScriptsContainer = &assets.currentSingleScriptsContainer;
  hammerPanel.SetActive(false);

  game::RatingPanelController& rating = RatingPanel(root, assets);
  game::ResultGameController& result = ResultPanel(root);

  auto& ui = root.AddComponent<game::UiController>();
  ui.draggablePanel = &draggablePanel;
  ui.goToMeltingButton = &goToMelting;
  ui.castingPanel = &casting;
  ui.allTimeObjectReference = &assets.allTimeObjectReference;
  ui.metalRatioProgress = &metalRatio;
  ui.resultGameController = &result;
  ui.makeMeltButton = &melt;
  ui.ratingPanelController = &rating;
  ui.progressBarController = &bars;
  ui.hummerShotPanel = &hammerTarget;
}

}  // namespace

engine::ObjectTemplate UiTemplate(GameAssets& assets) {
  return [&assets](SceneObject& root) { BuildUi(root, assets); };
}

}  // namespace content
