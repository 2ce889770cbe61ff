// CurrentPlayerScore: the basket, the melted and poured amounts, the perfect goals and the stars of a level.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/score/perfect_goal_type.h"
#include "game/shared/item_with_metal.h"
#include "game/shared/metal_type.h"
#include "game/shared/shared_data_asset.h"

namespace game {

class AllTimeObjectReference;
class CurrentLevelInfo;
class CurrentSingleScriptsContainer;
class ItemController;
struct LevelInfo;

// Percentages are on a 0 to 100 scale, weights in kilograms. Operations that need the current level
// treat a missing one as a level with no recipe and a target weight of 0.
class CurrentPlayerScore : public SharedDataAsset, public ICleanSO {
 public:
  // Appends the item unless it is already listed (then refreshes the balance and weight bars);
  // either way tells the stage controller BasketIsFull when the total reaches maxWeight.
  void AddToBasket(ItemController& itemController);
  // Removes the item if listed (then refreshes the bars); either way tells the stage controller
  // BasketIsNotFull when the total is below maxWeight.
  void RemoveFromBasket(ItemController& itemController);

  float GetTotalMetalWeight() const;
  // Basket items of exactly that metal and shape.
  int GetCountItemsByTypes(const ItemWithMetal& itemWithMetal) const;
  int GetCountItemsByMetalType(MetalType metalType) const;
  // The metal's share of the basket's weight in percent; 0 for an empty basket.
  float GetPercentageOfMetalItems(MetalType metalType) const;
  // Basket weight as a percentage of maxWeight; above 100 when overfilled.
  float PercentBasketFullness() const;
  float PercentContainerFullness() const { return ContainerPourPercentage; }

  // Every recipe metal's share within weightRange of its recipe share, edges included.
  bool FirstStage_IsOnPerfectZone() const;
  // pourMinimalPerfectZone - 7 <= ContainerPourPercentage <= pourMaximalPerfectZone + 7.
  bool FillContainer_IsOnPerfectZone() const;
  // hummerShotMinimalPerfectZone <= value <= hummerShotMaximumPerfectZone; value in percent of the bar.
  bool HummerShot_IsOnPerfectZone(float value) const;
  // Sets the goal's flag and adds one star.
  void InreaseStartsCount(PerfectGoalType perfectGoalType);

  // Empties the basket, zeroes the stars and percentages and clears the three flags.
  void Clean() override;
  // Each basket item goes to Default and is deactivated; the list is kept until Clean, so the
  // melted metals' shares stay available.
  void DisableAllItemsInBusket();
  // percentage 0 to 100: every basket item, in order, glows and shrinks by that much of the melt.
  void ItemsMeltingEffect(float percentage);

  // StarsCount / 3 x 100, truncated: 0, 33, 66 or 100.
  int Progress() const;

  CurrentSingleScriptsContainer* currentSingleScriptsContainer = nullptr;
  AllTimeObjectReference* allTimeObjectReference = nullptr;
  CurrentLevelInfo* currentLevelInfo = nullptr;
  // In the order items entered; the item pool owns the items.
  std::vector<engine::Ref<ItemController>> itemControllers;
  bool IsPerfectWeight = false;
  bool IsPerfectPour = false;
  bool IsPerfectShot = false;
  int StarsCount = 0;
  float PercentageMelted = 0.0f;
  float ContainerPourPercentage = 0.0f;

 private:
  const LevelInfo* CurrentLevel() const;
  float MaxWeight() const;
  // The total is at least the target weight, up to the rounding of the summed item weights.
  bool HoldsTargetWeight() const;
  static constexpr float kWeightRounding = 1e-3f;  // kilograms
  bool Contains(const ItemController& itemController) const;
  // The balance bar and the weight bar show the basket again.
  void RefreshBars() const;
};

}  // namespace game
