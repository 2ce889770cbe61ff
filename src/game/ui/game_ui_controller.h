// GameUIController: the recipe bar and the basket's balance bar, one segment per metal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/shared/metal_type.h"

namespace game {

class BalanceBarImage;
class CurrentLevelInfo;
class CurrentPlayerScore;

class GameUIController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Lays out the recipe bar from the current recipe and empties the balance bar.
  void Init();
  // One segment per recipe metal, width = share / 100; the others hidden.
  void UpdateRecipeBarImages();
  // The balance bar shows the basket's current shares; a metal no longer in the basket is hidden.
  void PercentageOnUI();
  // What a segment of `share` percent says: the metal's name over the whole percentage where a
  // wide segment has room, only the percentage in a narrower one, nothing in a sliver.
  static std::string ShareText(MetalType metal, float share);

  CurrentLevelInfo* currentLevelInfo = nullptr;
  CurrentPlayerScore* currentPlayerScore = nullptr;
  std::vector<engine::Ref<BalanceBarImage>> balanceBarImagesList;
  std::vector<engine::Ref<BalanceBarImage>> recipeBarImagesList;

 private:
  void InitBalanceBarImagesList();
  void EnableMetalImage(BalanceBarImage& balanceBarImage, MetalType metalType);
  // Width share / 100 and shown, or width 0 and hidden for a share of 0; the label gets ShareText.
  static void ShowShare(BalanceBarImage& segment, float share);
};

}  // namespace game
