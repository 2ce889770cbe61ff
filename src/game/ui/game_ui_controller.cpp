// Segment widths and visibility of the recipe and balance bars.
#include "game/ui/game_ui_controller.h"

#include <cmath>

#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "game/score/current_player_score.h"
#include "game/shared/current_level_info.h"
#include "game/ui/balance_bar_image.h"

namespace game {

// Draws two segmented bars from metal shares in percent: the recipe bar from the level info and
// the balance bar from the player's score. Both go through ShowShare, which sets width, label and
// visibility together. Init sets up both bars, and PercentageOnUI must be called again whenever
// the basket changes, since nothing here watches the score.
void GameUIController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("currentLevelInfo", currentLevelInfo);
  check.Require("currentPlayerScore", currentPlayerScore);
}

void GameUIController::Init() {
  UpdateRecipeBarImages();
  InitBalanceBarImagesList();
}

void GameUIController::UpdateRecipeBarImages() {
  for (const engine::Ref<BalanceBarImage>& segment : recipeBarImagesList) {
    if (!segment) continue;
    // Without a level info each share is 0, which hides the whole recipe bar.
    const float share = currentLevelInfo ? currentLevelInfo->GetPercentageOfMetalInRecipe(segment->metalType) : 0.0f;
    ShowShare(*segment, share);
  }
}

void GameUIController::InitBalanceBarImagesList() {
  for (const engine::Ref<BalanceBarImage>& segment : balanceBarImagesList) {
    // Emptied without asking the score, so the bar starts blank even if the score still holds
    // items.
    if (segment) ShowShare(*segment, 0.0f);
  }
}

void GameUIController::PercentageOnUI() {
  for (const engine::Ref<BalanceBarImage>& segment : balanceBarImagesList) {
    if (segment) EnableMetalImage(*segment, segment->metalType);
  }
}

void GameUIController::EnableMetalImage(BalanceBarImage& balanceBarImage, MetalType metalType) {
  const float share = currentPlayerScore ? currentPlayerScore->GetPercentageOfMetalItems(metalType) : 0.0f;
  // A metal whose last item left the basket is hidden too, so the bar always shows the basket.
  ShowShare(balanceBarImage, share);
}

void GameUIController::ShowShare(BalanceBarImage& segment, float share) {
  const bool shown = share != 0.0f;
  // A share of 35 gives a flexible width of 0.35.
  if (segment.layoutElement) segment.layoutElement->flexibleWidth = shown ? share / 100.0f : 0.0f;
  if (segment.label) segment.label->text = ShareText(segment.metalType, share);
  segment.sceneObject().SetActive(shown);
}

std::string GameUIController::ShareText(MetalType metal, float share) {
  constexpr float kRoomForName = 22.0f;  // percent of the bar
  constexpr float kRoomForShare = 9.0f;
  const std::string percent = std::to_string(static_cast<int>(std::lround(share))) + "%";
  // The limits are compared with the unrounded share: 21.6 shows only "22%" without the name, and
  // 8.6 shows nothing although it would round to 9.
  if (share >= kRoomForName) return std::string(MetalTypeName(metal)) + "\n" + percent;
  if (share >= kRoomForShare) return percent;
  return "";
}

}  // namespace game
