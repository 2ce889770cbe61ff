// Building the user interface: panels, bars, buttons and their controllers.
#include "content/templates/ui_template.h"

#include <string>
#include <vector>

#include "content/game_assets.h"
#include "content/templates/ui_sprites.h"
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
#include "game/ui/level_number_label.h"
#include "game/ui/mute_button_controller.h"
#include "game/ui/pressed_look.h"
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

// Builds the game's interface as one tree of widgets under a canvas and connects the controllers
// to it. UiTemplate defers the work to BuildUi, which calls a helper for each panel or bar; most
// helpers create widgets, add a controller, point it at the shared assets and return it. BuildUi
// then hands the bars to ProgressBarController and the panels and buttons to UiController.
// Siblings are drawn in creation order, so the order of calls decides what lies on top. Parts that
// belong to later stages are created switched off.
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kBottom{0.5f, 0.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};
// From the top down: the level number and the sound switch in the corners, the metal bars, then one
// place that the stage bars share and, lower, the hammer bar.
constexpr float kCornerY = -64.0f;
// Measured from the top edge, so a negative y goes down. The shift of 40 to the right makes room
// for the icon that hangs off the bar's left side.
constexpr Vec2 kStageBarPosition{40.0f, -440.0f};
constexpr Vec2 kStageBarSize{800.0f, 64.0f};

const Color kPanelBack{0.08f, 0.09f, 0.12f, 0.72f};
const Color kTrack{0.16f, 0.17f, 0.21f, 0.9f};
const Color kFrame{0.92f, 0.9f, 0.84f, 0.85f};
const Color kBarText{1.0f, 1.0f, 1.0f, 0.95f};
const Color kTextShadow{0.0f, 0.0f, 0.0f, 0.6f};
const Color kButton{0.96f, 0.55f, 0.16f, 1.0f};
// The darker lip under a button's face that makes it read as something to press.
const Color kButtonEdge{0.0f, 0.0f, 0.0f, 0.35f};
constexpr float kButtonEdgeHeight = 14.0f;
const Color kHold{0.86f, 0.27f, 0.14f, 1.0f};
const Color kPour{0.98f, 0.66f, 0.12f, 1.0f};
const Color kGood{0.32f, 0.82f, 0.36f, 1.0f};
// The same green as kGood, but translucent, so the track shows through it.
const Color kGoodZone{0.32f, 0.82f, 0.36f, 0.6f};
const Color kBad{0.93f, 0.36f, 0.26f, 1.0f};
const Color kStarEarned{1.0f, 0.83f, 0.2f, 1.0f};
const Color kStarMissed{0.33f, 0.34f, 0.4f, 1.0f};

// Dark text on light metals and white on dark ones, so a segment's words read on its colour.
Color TextOn(const Color& background) {
  // Weighted brightness, with green counting most; alpha is ignored. A background of (0.9, 0.6,
  // 0.3) gives 0.27 + 0.354 + 0.033 = 0.657 and gets dark text, while (0.86, 0.27, 0.14) gives
  // about 0.43 and gets white.
  const float luminance = 0.3f * background.r + 0.59f * background.g + 0.11f * background.b;
  return luminance > 0.55f ? Color(0.1f, 0.09f, 0.08f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 0.95f);
}

// One row of nine metal segments, laid out side by side by flexible width, each naming its metal
// and share.
std::vector<engine::Ref<game::BalanceBarImage>> MetalBar(SceneObject& parent, const char* name, float anchorBottom,
                                                         float anchorTop, const GameAssets& assets) {
  // Right of the captions' column.
  SceneObject& bar =
      CreateWidget(parent, name, {{0.0f, anchorBottom}, {1.0f, anchorTop}, kCentre, {90, 0}, {-220, -16}});
  AddImage(bar, kTrack, false);
  bar.AddComponent<engine::HorizontalLayout>().spacing = 4.0f;
  std::vector<engine::Ref<game::BalanceBarImage>> segments;
  // Both metal bars are filled by this loop, so their lists share one order and the same index
  // means the same metal in each.
  for (game::MetalType metal : game::kAllMetalTypes) {
    const Color colour = assets.metalColorsContainer.GetMetalColor(metal);
    SceneObject& segment = CreateWidget(bar, std::string(game::MetalTypeName(metal)), WidgetPlacement::Fill());
    AddImage(segment, colour, false);
    auto& layout = segment.AddComponent<engine::LayoutElement>();
    // Zero claims no share of the row; the width has to be set once the metal's share is known.
    layout.flexibleWidth = 0.0f;
    auto& image = segment.AddComponent<game::BalanceBarImage>();
    image.layoutElement = &layout;
    image.metalType = metal;
    // The text starts empty, but its colour is settled here from the metal's colour. Recolouring a
    // segment later would need TextOn again.
    image.label = &AddLabel(segment, "", 34.0f, TextOn(colour));
    // Each segment starts hidden, so the row shows a bare track until segments are switched on.
    segment.SetActive(false);
    segments.emplace_back(&image);
  }
  return segments;
}

void MetalBarCaption(SceneObject& panel, const char* name, float anchorBottom, float anchorTop, const char* text) {
  // Pinned to the panel's left edge, the caption runs from 22 to 192. The bar beside it starts at
  // 200: half of its 220 inset plus its shift of 90. A wider caption needs a matching change in
  // MetalBar.
  SceneObject& caption =
      CreateWidget(panel, name, {{0.0f, anchorBottom}, {0.0f, anchorTop}, {0.0f, 0.5f}, {22, 0}, {170, -16}});
  AddLabel(caption, text, 36.0f, kBarText).alignment = engine::TextAlignment::Left;
}

// Stacks two rows in one panel and lets a single controller drive both. Each row takes half of the
// 220 height, less a gap of 16, which leaves 94.
game::GameUIController& MetalRatioPanel(SceneObject& root, GameAssets& assets) {
  SceneObject& panel = CreateWidget(root, "MetalRatioPanel", WidgetPlacement::At(kTop, {0, -250}, {1000, 220}));
  AddImage(panel, kPanelBack, false);
  MetalBarCaption(panel, "RecipeCaption", 0.5f, 1.0f, "Recipe");
  MetalBarCaption(panel, "BasketCaption", 0.0f, 0.5f, "Basket");
  auto& controller = panel.AddComponent<game::GameUIController>();
  controller.currentLevelInfo = &assets.currentLevelInfo;
  controller.currentPlayerScore = &assets.currentPlayerScore;
  // The anchors repeat those of the two captions above; change them together, or a caption will
  // sit beside the wrong row.
  controller.recipeBarImagesList = MetalBar(panel, "RecipeBar", 0.5f, 1.0f, assets);
  controller.balanceBarImagesList = MetalBar(panel, "BalanceBar", 0.0f, 0.5f, assets);
  return controller;
}

// A bar root at the stage bars' place: a light frame round a dark track under everything else.
SceneObject& StageBar(SceneObject& root, const char* name) {
  SceneObject& bar = CreateWidget(root, name, WidgetPlacement::At(kTop, kStageBarPosition, kStageBarSize));
  // A negative inset makes the frame 4 units larger than the bar on every side. The track drawn
  // over it leaves just that rim visible.
  AddImage(CreateWidget(bar, "Frame", WidgetPlacement::Fill(-4.0f)), kFrame, false);
  AddImage(CreateWidget(bar, "Track", WidgetPlacement::Fill()), kTrack, false);
  return bar;
}

// The bar's name over its fill and marker, so a player knows which bar is which; a dark copy just
// below keeps it legible over the light marker.
void BarCaption(SceneObject& bar, const char* text) {
  SceneObject& shadow = CreateWidget(bar, "CaptionShadow", WidgetPlacement::Fill());
  // The shadow is created before the caption, so the light text is drawn over it.
  shadow.GetComponent<engine::ScreenRect>()->anchoredPosition = {3.0f, -3.0f};
  AddLabel(shadow, text, 40.0f, kTextShadow);
  AddLabel(CreateWidget(bar, "Caption", WidgetPlacement::Fill()), text, 40.0f, kBarText);
}

// The icon left of a stage bar.
engine::Image& BarIcon(SceneObject& bar, const char* sprite, const Color& tint) {
  // Anchored to the middle of the bar's left edge and moved outwards, so it follows the bar if
  // that is moved or resized.
  engine::Image& icon =
      AddImage(CreateWidget(bar, "Icon", WidgetPlacement::At({0, 0.5f}, {-64, 0}, {96, 96})), tint, false);
  icon.sprite = sprite;
  return icon;
}

// A band over a bar's track from `from` to `to` percent: where the marker should stop.
void PerfectZone(SceneObject& bar, float from, float to, const Color& colour) {
  SceneObject& zone = CreateWidget(bar, "PerfectZone", WidgetPlacement::Fill());
  auto& rect = *zone.GetComponent<engine::ScreenRect>();
  // Anchors are fractions of the parent, so the percentages are divided by 100 and the band scales
  // with the bar. A zone of 60 to 80 on an 800-wide bar would cover 480 to 640.
  rect.anchorMin = {from / 100.0f, 0.0f};
  rect.anchorMax = {to / 100.0f, 1.0f};
  AddImage(zone, colour, false);
}

// The moving handle of a bar, on a child drawn after the track and the zone so that it is on top.
engine::ScrollBar& Marker(SceneObject& bar, float size) {
  auto& scrollbar = CreateWidget(bar, "Marker", WidgetPlacement::Fill()).AddComponent<engine::ScrollBar>();
  scrollbar.SetSize(size);
  return scrollbar;
}

// Adds the growing fill that the weight and temperature bars share. The image is a child of its
// own, but the driver sits on the bar, beside the controller that uses it. The inset of 4 keeps a
// border of track around the fill.
game::ProgressbarFillUpdater& FillDriver(SceneObject& bar, const Color& fillColor) {
  engine::Image& fill = AddImage(CreateWidget(bar, "Fill", WidgetPlacement::Fill(4.0f)), fillColor, false);
  // Starts empty, so the bar does not flash full before its first value arrives.
  fill.SetFillAmount(0.0f);
  auto& driver = bar.AddComponent<game::ProgressbarFillUpdater>();
  driver.image = &fill;
  return driver;
}

// The one stage bar that is left active, as collecting comes first. Fill and icon both start in
// the bad colour, which matches an empty basket, and the controller gets the icon as well as the
// driver so that it can recolour both.
game::BaseProgressBar& WeightBar(SceneObject& root, GameAssets& assets) {
  SceneObject& bar = StageBar(root, "WeightBar");
  game::ProgressbarFillUpdater& driver = FillDriver(bar, kBad);
  engine::Image& icon = BarIcon(bar, kWeightSprite, kBad);
  auto& weight = bar.AddComponent<game::WeightProgressBarController>();
  weight.currentPlayerScore = &assets.currentPlayerScore;
  weight.progressbarFillUpdater = &driver;
  weight.icon = &icon;
  weight.goodColor = kGood;
  weight.badColor = kBad;
  // Added after the fill, so the words stay readable when the bar is full.
  BarCaption(bar, "Weight");
  return weight;
}

// Laid out like the weight bar and in the same place, which is why it starts hidden: two active
// stage bars would cover each other. Its icon keeps one tint, so the controller gets no pointer to
// it.
game::BaseProgressBar& TemperatureBar(SceneObject& root, GameAssets& assets) {
  SceneObject& bar = StageBar(root, "TemperatureBar");
  game::ProgressbarFillUpdater& driver = FillDriver(bar, kHold);
  BarIcon(bar, kFlameSprite, kPour);
  auto& temperature = bar.AddComponent<game::TemperatureProgressBarController>();
  temperature.currentPlayerScore = &assets.currentPlayerScore;
  temperature.progressbarFillUpdater = &driver;
  BarCaption(bar, "Heat");
  bar.SetActive(false);
  return temperature;
}

// Has no fill: a marker slides along the track and the player aims for the green band. Zone,
// marker and caption are added in that order, so the marker passes over the band and the text
// stays above both.
game::BaseProgressBar& PourBar(SceneObject& root, GameAssets& assets) {
  SceneObject& bar = StageBar(root, "PourBar");
  const game::LevelBaseSettings& tuning = assets.levelInfosContainer.levelBaseSettings;
  // The limits are read once, while the interface is being built. Tuning changed afterwards does
  // not move the band.
  PerfectZone(bar, tuning.pourMinimalPerfectZone, tuning.pourMaximalPerfectZone, kGoodZone);
  BarIcon(bar, kFlameSprite, kPour);
  auto& driver = bar.AddComponent<game::ProgressBarSliderController>();
  driver.scrollbar = &Marker(bar, 0.05f);
  BarCaption(bar, "Pour");
  auto& pour = bar.AddComponent<game::FillContainerProgressBarController>();
  pour.currentPlayerScore = &assets.currentPlayerScore;
  pour.progressBarSliderController = &driver;
  bar.SetActive(false);
  return pour;
}

// Sits lower and is larger than the stage bars, so it builds its own frame and track instead of
// calling StageBar. Two components share the work: MovingProgressbar holds the marker, and
// HummerShotProgressBar refers to it and is the one handed to the rest of the interface.
game::HummerShotProgressBar& HammerBar(SceneObject& root, GameAssets& assets) {
  SceneObject& bar = CreateWidget(root, "HammerBar", WidgetPlacement::At(kTop, {0, -640}, {900, 96}));
  AddImage(CreateWidget(bar, "Frame", WidgetPlacement::Fill(-4.0f)), kFrame, false);
  AddImage(CreateWidget(bar, "Track", WidgetPlacement::Fill()), kTrack, false);
  // The perfect zone of the tuning, as fractions of the bar.
  const game::LevelBaseSettings& tuning = assets.levelInfosContainer.levelBaseSettings;
  PerfectZone(bar, tuning.hummerShotMinimalPerfectZone, tuning.hummerShotMaximalPerfectZone, kGood);
  auto& marker = bar.AddComponent<game::MovingProgressbar>();
  marker.scrollbar = &Marker(bar, 0.04f);
  marker.currentLevelInfo = &assets.currentLevelInfo;
  auto& front = bar.AddComponent<game::HummerShotProgressBar>();
  front.movingProgressbar = &marker;
  bar.SetActive(false);
  return front;
}

// A control's face with its label and the darker lip under it that sinks while it is held.
game::PressedLook& ControlFace(SceneObject& widget, const Color& color, const char* text, float fontSize) {
  // The button field is left for the caller to fill. LabelledButton does so, while the casting
  // panel has no button and leaves it unset.
  auto& look = widget.AddComponent<game::PressedLook>();
  look.face = &AddImage(widget, color);
  look.content = AddLabel(widget, text, fontSize).GetComponent<engine::ScreenRect>();
  // Anchored along the bottom edge with its pivot at the top, so the strip hangs 14 units below
  // the face and spans its full width.
  SceneObject& edge =
      CreateWidget(widget, "Edge", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {0, 0}, {0, kButtonEdgeHeight}});
  AddImage(edge, kButtonEdge, false);
  look.edge = edge.GetComponent<engine::ScreenRect>();
  return look;
}

// ControlFace supplies the looks and the Button the clicks. The two are linked at the end so that
// the look can consult the button.
engine::Button& LabelledButton(SceneObject& root, const char* name, const WidgetPlacement& placement,
                               const Color& color, const char* text, float fontSize = 64.0f) {
  SceneObject& widget = CreateWidget(root, name, placement);
  game::PressedLook& look = ControlFace(widget, color, text, fontSize);
  auto& button = widget.AddComponent<engine::Button>();
  button.disabledTint = {0.55f, 0.55f, 0.58f, 0.7f};
  look.button = &button;
  return button;
}

// The level number in the top-left corner and the sound switch in the top-right one, shown always.
void StatusBar(SceneObject& root, GameAssets& assets) {
  SceneObject& status = CreateWidget(root, "StatusBar", WidgetPlacement::Fill());
  SceneObject& level = CreateWidget(status, "LevelLabel", WidgetPlacement::At({0, 1}, {170, kCornerY}, {290, 92}));
  AddImage(level, kPanelBack, false);
  auto& number = level.AddComponent<game::LevelNumberLabel>();
  number.currentLevelInfo = &assets.currentLevelInfo;
  // Created empty; the component that holds this pointer is the one to supply the text.
  number.label = &AddLabel(level, "", 48.0f);

  SceneObject& mute = CreateWidget(status, "MuteButton", WidgetPlacement::At({1, 1}, {-84, kCornerY}, {112, 112}));
  // Wired by hand rather than through ControlFace, because this control shows an icon on a disc
  // and has neither a text nor a lip.
  auto& look = mute.AddComponent<game::PressedLook>();
  look.face = &AddImage(mute, kPanelBack);
  look.face->sprite = kDiscSprite;
  // An inset of 22 on each side of the 112-wide button leaves an icon of 68.
  engine::Image& icon = AddImage(CreateWidget(mute, "Icon", WidgetPlacement::Fill(22.0f)), Color::White(), false);
  look.content = icon.GetComponent<engine::ScreenRect>();
  look.sink = 4.0f;
  auto& control = mute.AddComponent<game::MuteButtonController>();
  control.soundEvent = &assets.soundEvent;
  control.icon = &icon;
  // These names must match sprites registered with the renderer, so both come from the constants
  // in ui_sprites.h.
  control.soundOnSprite = kSoundOnSprite;
  control.soundOffSprite = kSoundOffSprite;
  auto& button = mute.AddComponent<engine::Button>();
  button.onClick.Add(&control, &game::MuteButtonController::ToggleMute);
  look.button = &button;
}

game::RatingPanelController& RatingPanel(SceneObject& root, GameAssets& assets) {
  // Along the top, so that the statuette below it stays in full view.
  SceneObject& panel = CreateWidget(root, "RatingPanel", WidgetPlacement::At(kTop, {0, -250}, {900, 280}));
  AddImage(panel, kPanelBack, false);
  SceneObject& stars = CreateWidget(panel, "Stars", WidgetPlacement::Fill(30.0f));
  // The row is 840 wide after the inset of 30. Two gaps of 40 leave 760, or about 253 for each of
  // three equal stars, which is enough for the 210-wide shape.
  stars.AddComponent<engine::HorizontalLayout>().spacing = 40.0f;
  auto& rating = panel.AddComponent<game::RatingPanelController>();
  rating.currentPlayerScore = &assets.currentPlayerScore;
  rating.starObject = &stars;
  for (int i = 0; i < 3; ++i) {
    SceneObject& star = CreateWidget(stars, "Star" + std::to_string(i + 1), WidgetPlacement::Fill());
    star.AddComponent<engine::LayoutElement>();
    auto& controller = star.AddComponent<game::StarImageController>();
    // On a child, so that its pop is not undone by the row's layout.
    engine::Image& shape =
        AddImage(CreateWidget(star, "Shape", WidgetPlacement::At(kCentre, {0, 0}, {210, 210})), kStarMissed, false);
    shape.sprite = kStarSprite;
    controller.starImage = &shape;
    controller.activeColor = kStarEarned;
    controller.unactiveColor = kStarMissed;
    controller.popSize = 70.0f;
    // Stars are listed in the order they are created, which is their order in the row.
    rating.starsControllers.emplace_back(&controller);
  }
  // The row is switched off separately from the panel, so showing the panel alone does not reveal
  // the stars; the controller has starObject for that.
  stars.SetActive(false);
  panel.SetActive(false);
  return rating;
}

// Takes no assets, because its text is fixed and its controller is given no references here.
game::ResultGameController& ResultPanel(SceneObject& root) {
  SceneObject& panel = CreateWidget(root, "ResultPanel", WidgetPlacement::At(kCentre, {0, 0}, {800, 260}));
  AddImage(panel, kPanelBack, false);
  AddLabel(panel, "Level complete", 80.0f);
  auto& result = panel.AddComponent<game::ResultGameController>();
  panel.SetActive(false);
  return result;
}

// Creates the parts first and adds UiController at the end, when there is something for its
// pointers to refer to. A new panel belongs before that block, at the position among its siblings
// where it should be drawn.
void BuildUi(SceneObject& root, GameAssets& assets) {
  root.SetName("UI");
  root.AddComponent<engine::Canvas>();
  // Lives on the root rather than on a bar, so hiding a bar does not switch off the controller
  // that has to show the next one.
  auto& bars = root.AddComponent<game::ProgressBarController>();
  bars.currentPlayerScore = &assets.currentPlayerScore;

  // Presses on the play area pick items, so the draggable panel catches no pointer itself.
  SceneObject& draggablePanel = CreateWidget(root, "DraggablePanel", WidgetPlacement::Fill());
  game::GameUIController& metalRatio = MetalRatioPanel(root, assets);
  bars.weightProgressBar = &WeightBar(root, assets);
  bars.temperatureProgressBar = &TemperatureBar(root, assets);
  bars.progressBarPourController = &PourBar(root, assets);
  bars.hummerShotProgressBar = &HammerBar(root, assets);

  // Left active, unlike the melt button and casting panel below, since it is the way out of the
  // collecting stage.
  engine::Button& goToMelting =
      LabelledButton(root, "GoToMeltingButton", WidgetPlacement::At(kBottom, {0, 230}, {620, 180}), kButton, "Melt");
  auto& meltButton = goToMelting.sceneObject().AddComponent<game::MeltButtonController>();
  meltButton.currentSingleScriptsContainer = &assets.currentSingleScriptsContainer;
  meltButton.allTimeObjectReference = &assets.allTimeObjectReference;
  // Two separate listeners on one click: the sound and the change of stage.
  goToMelting.onClick.Add(&meltButton, &game::MeltButtonController::PlaySound);
  goToMelting.onClick.Add(&meltButton, &game::MeltButtonController::GoToMeltButton_Click);
  engine::Button& melt = LabelledButton(root, "MeltButton", WidgetPlacement::At(kBottom, {0, 320}, {420, 400}), kHold,
                                        "HOLD\nto melt", 72.0f);
  // Melting works by holding, so this button gets no click listener; the control sits on the same
  // object instead.
  auto& meltControl = melt.sceneObject().AddComponent<game::MeltDraggable>();
  meltControl.currentSingleScriptsContainer = &assets.currentSingleScriptsContainer;
  meltControl.allTimeObjectReference = &assets.allTimeObjectReference;
  melt.sceneObject().SetActive(false);

  SceneObject& casting = CreateWidget(root, "CastingPanel", WidgetPlacement::At(kBottom, {0, 300}, {620, 280}));
  // The returned look is dropped on purpose: there is no Button here to link to it, and holding is
  // handled by CastingPanelController on the same widget.
  ControlFace(casting, kPour, "HOLD\nto pour", 72.0f);
  casting.AddComponent<game::CastingPanelController>().currentSingleScriptsContainer =
      &assets.currentSingleScriptsContainer;
  casting.SetActive(false);

  // Stretches over the full width and the lower 60% of the screen, so the player can strike
  // without aiming. The zero size adds nothing to the anchored area; on a canvas 1920 high it is
  // 1152 tall.
  SceneObject& hammerPanel =
      CreateWidget(root, "HummerShotPanel", {{0.0f, 0.0f}, {1.0f, 0.6f}, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f}});
  // Fully transparent, but it gives the panel a surface for taps to land on.
  AddImage(hammerPanel, Color::Clear());
  AddLabel(hammerPanel, "Tap to strike", 72.0f);
  auto& hammerTarget = hammerPanel.AddComponent<game::HummerShotPanel>();
  hammerTarget.currentSingleScriptsContainer = &assets.currentSingleScriptsContainer;
  hammerPanel.SetActive(false);

  StatusBar(root, assets);
  game::RatingPanelController& rating = RatingPanel(root, assets);
  game::ResultGameController& result = ResultPanel(root);

  // Its pointers reach parts that are still inactive, which lets it switch them on when their
  // stage comes.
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

// The assets are captured by reference, and the controllers built from them keep pointers into
// them, so they must outlive both the template and the interface it creates.
engine::ObjectTemplate UiTemplate(GameAssets& assets) {
  return [&assets](SceneObject& root) { BuildUi(root, assets); };
}

}  // namespace content
