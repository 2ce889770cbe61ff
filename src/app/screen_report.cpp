// Writing what a player sees as JSON.
#include "app/screen_report.h"

#include "content/game_assets.h"
#include "engine/core/scene_object.h"
#include "engine/core/trace.h"
#include "engine/ui/button.h"
#include "game/prize/hummer_shot_panel.h"
#include "game/score/current_player_score.h"
#include "game/shared/current_level_info.h"
#include "game/ui/base_progress_bar.h"
#include "game/ui/progress_bar_controller.h"
#include "game/ui/ui_controller.h"

namespace app {
namespace {

using Json = engine::TraceFields;

// Puts the player's view of the game into one JSON text. The latest ScreenReport built registers
// itself in this pointer, which lets code without a reference to it ask current() for it. ToJson
// reads belt, thrown items, controls and bars afresh through ScreenReader on each call, and takes
// the level and the pour straight from the game's assets. The pointer does not own the report and
// is null when none is registered.
const ScreenReport* gCurrent = nullptr;

Json Control(const engine::SceneObject* widget, bool enabled) {
  // A hidden or missing widget has no position or enabled field, so a reader must check "shown"
  // first.
  if (!ScreenReader::Shown(widget)) return {{"shown", false}};
  const engine::Vec2 centre = ScreenReader::CentreOf(*widget);
  return {{"x", centre.x}, {"y", centre.y}, {"shown", true}, {"enabled", enabled}};
}

Json Level(const game::LevelInfo& level) {
  Json recipe = Json::array();
  for (const game::OneMetalRatio& line : level.metalRatio.metalRatios) {
    recipe.push_back({{"metal", game::MetalTypeName(line.metalType)}, {"share", line.metalRatio}});
  }
  return {{"index", level.index},
          {"recipe", std::move(recipe)},
          {"maxWeight", level.maxWeight},
          {"weightRange", level.weightRange},
          {"pourZone", {level.pourMinimalPerfectZone, level.pourMaximalPerfectZone}},
          {"hammerZone", {level.hummerShotMinimalPerfectZone, level.hummerShotMaximumPerfectZone}}};
}

}  // namespace

ScreenReport::ScreenReport(engine::World& world, content::GameAssets& assets)
    : assets_(assets), screen_(world, assets) {
  gCurrent = this;
}

ScreenReport::~ScreenReport() {
  // A newer report may have taken the place already; destroying the older one must not unregister
  // it.
  if (gCurrent == this) gCurrent = nullptr;
}

const ScreenReport* ScreenReport::current() { return gCurrent; }

std::string ScreenReport::ToJson() const {
  Json belt = Json::array();
  for (const VisibleItem& item : screen_.ItemsOnBelt()) {
    belt.push_back(
        {{"x", item.point.x}, {"y", item.point.y}, {"metal", game::MetalTypeName(item.metal)}, {"kg", item.kilograms}});
  }
  Json thrown = Json::array();
  for (const VisibleItem& item : screen_.ItemsThrown()) {
    thrown.push_back({{"metal", game::MetalTypeName(item.metal)}, {"kg", item.kilograms}, {"inFlight", item.inFlight}});
  }
  Json controls = Json::object();
  Json bars = Json::object();
  // Without a UI controller "controls" stays an empty object and "temperature" is absent, while
  // the other two bars are still written.
  if (const game::UiController* ui = screen_.Ui()) {
    const auto objectOf = [](const auto& widget) { return widget ? &widget->sceneObject() : nullptr; };
    // The button is tested before its flag is read, because this argument is worked out before
    // Control can look for a null widget.
    controls["goToMelting"] =
        Control(objectOf(ui->goToMeltingButton), ui->goToMeltingButton && ui->goToMeltingButton->interactable);
    controls["melt"] = Control(objectOf(ui->makeMeltButton), ui->makeMeltButton && ui->makeMeltButton->interactable);
    // The casting and hammer panels have no interactable flag read here, so they count as enabled
    // whenever they are shown.
    controls["cast"] = Control(ui->castingPanel.Get(), true);
    controls["hammer"] = Control(objectOf(ui->hummerShotPanel), true);
    const game::ProgressBarController* progress = ui->progressBarController.Get();
    bars["temperature"] =
        progress && progress->temperatureProgressBar ? ScreenReader::BarValue(*progress->temperatureProgressBar) : 0.0f;
  }
  bars["hammerMarker"] = screen_.HammerMarker();
  bars["pour"] = assets_.currentPlayerScore.ContainerPourPercentage;
  const game::LevelInfo* level = assets_.currentLevelInfo.LevelInfo.get();
  const engine::Vec2 size = screen_.ScreenSize();
  const Json report{{"screen", {size.x, size.y}},  {"belt", std::move(belt)},
                    {"thrown", std::move(thrown)}, {"controls", std::move(controls)},
                    {"bars", std::move(bars)},     {"level", level ? Level(*level) : Json()}};
  // Writes compact text, and replaces invalid UTF-8 in a string where the default handler would
  // throw.
  return report.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace app
