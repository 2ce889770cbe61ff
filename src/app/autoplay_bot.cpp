// The bots' decisions, stage by stage.
#include "app/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "content/game_assets.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/prize/hummer_shot_panel.h"
#include "game/prize/hummer_shot_progress_bar.h"
#include "game/score/current_player_score.h"
#include "game/shared/current_level_info.h"
#include "game/ui/base_progress_bar.h"
#include "game/ui/progress_bar_controller.h"
#include "game/ui/ui_controller.h"

namespace app {
namespace {

constexpr int kTapPointer = 0;
constexpr int kHoldPointer = 1;
// Seconds with a full basket and no throw that mends the mix before the perfect bot settles for it.
constexpr double kGiveUpWaitingForAMix = 30.0;
// Seconds in the casting or opening stage, after the bot's release or blow, before it tries again.
constexpr double kTryAgainAfter = 2.5;
// Seconds a hold may move neither bar (several melting and pouring ticks) before it is let go.
constexpr double kStuckHold = 1.0;

}  // namespace

AutoplayBot::AutoplayBot(engine::World& world, content::GameAssets& assets, AutoplayMode mode, std::uint64_t seed)
    : world_(world), assets_(assets), screen_(world, assets), mode_(mode), random_(seed) {}

void AutoplayBot::BeforeFrame() {
  now_ = engine::ToSeconds(world_.clock().time);
  const game::LevelInfo* level = assets_.currentLevelInfo.LevelInfo.get();
  if (level != level_) {
    level_ = level;
    fullSince_.reset();
    releasedCastAt_ = struckAt_ = -kTryAgainAfter;
    struck_ = pressedGoToMelting_ = false;
  }
  if (!level || !screen_.Ui()) return;
  stage_ = SeenStage();
  // A hold belongs to the stage it began in: the melt control's hold is no pour.
  if (holding_ && stage_ != heldIn_) Hold(screen_.Ui()->sceneObject(), false);
  switch (stage_) {
    case Stage::Collecting:
      if (mode_ == AutoplayMode::Random) {
        RandomCollect();
      } else {
        Collect(*level);
      }
      break;
    case Stage::Melting:
      Melt();
      break;
    case Stage::Casting:
      Cast(*level);
      break;
    case Stage::Opening:
      Strike(*level);
      break;
    case Stage::Waiting:
      break;
  }
}

AutoplayBot::Stage AutoplayBot::SeenStage() const {
  const game::UiController& ui = *screen_.Ui();
  if (ScreenReader::Shown(ui.goToMeltingButton.Get()) && ScreenReader::Shown(ui.draggablePanel.Get())) {
    return Stage::Collecting;
  }
  if (ScreenReader::Shown(ui.makeMeltButton.Get())) return Stage::Melting;
  if (ScreenReader::Shown(ui.castingPanel.Get())) return Stage::Casting;
  const engine::Component* hammerBar =
      ui.progressBarController ? ui.progressBarController->hummerShotProgressBar.Get() : nullptr;
  if (ScreenReader::Shown(ui.hummerShotPanel.Get()) && ScreenReader::Shown(hammerBar)) return Stage::Opening;
  return Stage::Waiting;
}

float AutoplayBot::MixError(const game::LevelInfo& level, const std::vector<VisibleItem>& thrown,
                            std::optional<game::MetalType> extraMetal, float extraKilograms) {
  std::map<game::MetalType, float> kilograms;
  float total = 0.0f;
  for (const VisibleItem& item : thrown) {
    kilograms[item.metal] += item.kilograms;
    total += item.kilograms;
  }
  if (extraMetal) {
    kilograms[*extraMetal] += extraKilograms;
    total += extraKilograms;
  }
  if (total <= 0.0f) return 100.0f;
  float error = 0.0f;
  for (const game::OneMetalRatio& line : level.metalRatio.metalRatios) {
    error = std::max(error, std::abs(100.0f * kilograms[line.metalType] / total - line.metalRatio));
    kilograms.erase(line.metalType);
  }
  for (const auto& [metal, weight] : kilograms) error = std::max(error, 100.0f * weight / total);
  return error;
}

void AutoplayBot::Collect(const game::LevelInfo& level) {
  const game::UiController& ui = *screen_.Ui();
  if (!Due()) return;
  float inBasket = 0.0f;
  bool settled = true;  // every thrown item lies in the basket
  const std::vector<VisibleItem> thrown = screen_.ItemsThrown();
  for (const VisibleItem& item : thrown) {
    inBasket += item.kilograms;
    settled = settled && !item.inFlight;
  }
  const float now = MixError(level, thrown, std::nullopt, 0.0f);
  // Full as the player sees it: the go-to-melting button is pressable.
  const bool full = ui.goToMeltingButton->interactable;
  if (!full) fullSince_.reset();
  if (full && !fullSince_) fullSince_ = now_;
  const bool settle = fullSince_ && now_ - *fullSince_ > kGiveUpWaitingForAMix;
  if (full && settled && (now <= level.weightRange - 0.25f || settle)) {
    if (!pressedGoToMelting_) Tap(ScreenReader::CentreOf(*ui.goToMeltingButton));
    pressedGoToMelting_ = true;
    WaitFor(0.5);
    return;
  }
  // Full with a throw still in the air: wait for it to land.
  if (full && !settled) return;
  // The item that leaves the mix closest to the recipe; before the target weight, the one that
  // fills the metal lacking most relative to the target. Ties go to the first on the belt.
  std::vector<std::pair<float, VisibleItem>> scored;
  for (const VisibleItem& item : screen_.ItemsOnBeltInView()) {
    float score = MixError(level, thrown, item.metal, item.kilograms);
    if (inBasket + item.kilograms < level.maxWeight) {
      float metalShare = 0.0f;
      for (const game::OneMetalRatio& line : level.metalRatio.metalRatios) {
        if (line.metalType == item.metal) metalShare = line.metalRatio;
      }
      float metalInBasket = 0.0f;
      for (const VisibleItem& lying : thrown) metalInBasket += lying.metal == item.metal ? lying.kilograms : 0.0f;
      // Kilograms by which this throw overshoots the metal's share of the target weight.
      score = std::max(0.0f, metalInBasket + item.kilograms - metalShare / 100.0f * level.maxWeight);
    }
    scored.emplace_back(score, item);
  }
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Full, with nothing on the belt that improves the mix: wait. Asked before the widgets, which
  // can only leave out the best items, since the bot waits like this on most frames.
  if (full && (scored.empty() || scored.front().first >= now)) return;
  // Only the best items are looked for under the widgets: a tap would not reach them there.
  const auto best = std::find_if(scored.begin(), scored.end(), [this](const auto& candidate) {
    return !screen_.UnderWidget(candidate.second.point);
  });
  if (best == scored.end()) return;
  if (full && best->first >= now) return;
  Tap(best->second.point);
  WaitFor(0.35);
}

void AutoplayBot::RandomCollect() {
  const game::UiController& ui = *screen_.Ui();
  if (!Due()) return;
  if (ui.goToMeltingButton->interactable && std::uniform_int_distribution<int>(0, 9)(random_) == 0) {
    Tap(ScreenReader::CentreOf(*ui.goToMeltingButton));
  } else if (const std::vector<VisibleItem> items = screen_.ItemsOnBelt();
             !items.empty() && std::uniform_int_distribution<int>(0, 9)(random_) < 7) {
    Tap(items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random_)].point);
  } else {
    const engine::Vec2 size = screen_.ScreenSize();
    Tap({std::uniform_real_distribution<float>(0.0f, size.x)(random_),
         std::uniform_real_distribution<float>(0.0f, size.y)(random_)});
  }
  WaitFor(RandomSeconds(0.2, 1.2));
}

void AutoplayBot::Melt() {
  const game::UiController& ui = *screen_.Ui();
  const bool hot = ui.progressBarController && ui.progressBarController->temperatureProgressBar &&
                   ScreenReader::BarValue(*ui.progressBarController->temperatureProgressBar) >= 0.999f;
  if (mode_ == AutoplayMode::Perfect) {
    if (!holding_ && !hot) Hold(ui.makeMeltButton->sceneObject(), true);
    if (holding_ && (hot || HoldIsStuck(assets_.currentPlayerScore.PercentageMelted))) {
      Hold(ui.makeMeltButton->sceneObject(), false);
    }
    return;
  }
  if (!Due()) return;
  Hold(ui.makeMeltButton->sceneObject(), !holding_);
  WaitFor(holding_ ? RandomSeconds(0.3, 2.5) : RandomSeconds(0.1, 0.8));
}

void AutoplayBot::Cast(const game::LevelInfo& level) {
  const game::UiController& ui = *screen_.Ui();
  if (mode_ == AutoplayMode::Perfect) {
    const float target = (level.pourMinimalPerfectZone + level.pourMaximalPerfectZone) / 2.0f;
    const float poured = assets_.currentPlayerScore.ContainerPourPercentage;
    if (holding_) {
      if (poured >= target || HoldIsStuck(poured)) {
        Hold(*ui.castingPanel, false);
        releasedCastAt_ = now_;
      }
      return;
    }
    // At the target the stage moves on after the release. A release that reached the pour before
    // the bucket had lowered its lava, or a pour someone else made, does not end it; a brief press
    // again does.
    if (poured < target || now_ - releasedCastAt_ > kTryAgainAfter) Hold(*ui.castingPanel, true);
    return;
  }
  if (!Due()) return;
  Hold(*ui.castingPanel, !holding_);
  WaitFor(holding_ ? RandomSeconds(0.3, 3.0) : RandomSeconds(0.2, 1.0));
}

void AutoplayBot::Strike(const game::LevelInfo& level) {
  const game::UiController& ui = *screen_.Ui();
  // A blow the panel did not take (the stage still shows after a while) is struck again.
  if (struck_ && now_ - struckAt_ < kTryAgainAfter) return;
  if (mode_ == AutoplayMode::Perfect) {
    const float middle = (level.hummerShotMinimalPerfectZone + level.hummerShotMaximumPerfectZone) / 200.0f;
    const float halfWidth = (level.hummerShotMaximumPerfectZone - level.hummerShotMinimalPerfectZone) / 400.0f;
    if (std::abs(screen_.HammerMarker() - middle) > halfWidth) return;
  } else if (!Due()) {
    return;
  } else if (std::uniform_int_distribution<int>(0, 3)(random_) != 0) {
    WaitFor(RandomSeconds(0.1, 0.8));
    return;
  }
  Tap(ScreenReader::CentreOf(*ui.hummerShotPanel));
  struck_ = true;
  struckAt_ = now_;
}

void AutoplayBot::Hold(const engine::SceneObject& widget, bool down) {
  auto* ui = world_.GetSystem<engine::UiSystem>();
  if (!ui || down == holding_) return;
  if (down) {
    holdPoint_ = ScreenReader::CentreOf(widget);
    heldIn_ = stage_;
    heldProgressAt_ = now_;
    ui->Press(holdPoint_, kHoldPointer);
  } else {
    ui->Release(holdPoint_, kHoldPointer);
  }
  holding_ = down;
}

bool AutoplayBot::HoldIsStuck(float progress) {
  if (progress != heldProgress_) {
    heldProgress_ = progress;
    heldProgressAt_ = now_;
  }
  return now_ - heldProgressAt_ > kStuckHold;
}

void AutoplayBot::Tap(const engine::Vec2& point) {
  if (auto* ui = world_.GetSystem<engine::UiSystem>()) ui->Click(point, kTapPointer);
}

double AutoplayBot::RandomSeconds(double from, double to) {
  return std::uniform_real_distribution<double>(from, to)(random_);
}

}  // namespace app
