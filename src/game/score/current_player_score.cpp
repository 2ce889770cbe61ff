// The basket's totals and shares, the three perfect-zone tests and the stars.
#include "game/score/current_player_score.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/trace.h"
#include "game/items/item_controller.h"
#include "game/shared/all_time_object_reference.h"
#include "game/shared/current_level_info.h"
#include "game/shared/current_single_scripts_container.h"

namespace game {

// Keeps the basket's item list and derives from it the weights, metal shares and perfect-zone
// results of a level. Adding or removing an item refreshes the bars first and then reports to the
// stage controller whether the target weight is held. Totals are summed afresh from the list on
// each query, so no cached weight can go stale. Stars and goal flags are kept apart from the list,
// and Clean resets them all together.
void CurrentPlayerScore::AddToBasket(ItemController& itemController) {
  if (!Contains(itemController)) {
    itemControllers.emplace_back(&itemController);
    RefreshBars();
  }
  if (!HoldsTargetWeight()) return;
  if (currentSingleScriptsContainer && currentSingleScriptsContainer->LevelManager) {
    currentSingleScriptsContainer->LevelManager->BasketIsFull();
  }
}

// The report is sent even when the item was not listed, and a basket still at its target after the
// removal sends nothing.
void CurrentPlayerScore::RemoveFromBasket(ItemController& itemController) {
  if (Contains(itemController)) {
    std::erase_if(itemControllers,
                  [&](const engine::Ref<ItemController>& item) { return item.Get() == &itemController; });
    RefreshBars();
  }
  if (HoldsTargetWeight()) return;
  if (currentSingleScriptsContainer && currentSingleScriptsContainer->LevelManager) {
    currentSingleScriptsContainer->LevelManager->BasketIsNotFull();
  }
}

float CurrentPlayerScore::GetTotalMetalWeight() const {
  float total = 0.0f;
  for (const engine::Ref<ItemController>& item : itemControllers) {
    // References that no longer point to a live item weigh nothing.
    if (item) total += item->Weight();
  }
  return total;
}

int CurrentPlayerScore::GetCountItemsByTypes(const ItemWithMetal& itemWithMetal) const {
  return static_cast<int>(std::count_if(
      itemControllers.begin(), itemControllers.end(),
      [&](const engine::Ref<ItemController>& item) { return item && item->itemWithMetal == itemWithMetal; }));
}

int CurrentPlayerScore::GetCountItemsByMetalType(MetalType metalType) const {
  return static_cast<int>(std::count_if(
      itemControllers.begin(), itemControllers.end(),
      [&](const engine::Ref<ItemController>& item) { return item && item->itemWithMetal.metalType == metalType; }));
}

float CurrentPlayerScore::GetPercentageOfMetalItems(MetalType metalType) const {
  const float total = GetTotalMetalWeight();
  // An empty basket would otherwise divide by zero below.
  if (total == 0.0f) return 0.0f;
  float metalWeight = 0.0f;
  for (const engine::Ref<ItemController>& item : itemControllers) {
    if (item && item->itemWithMetal.metalType == metalType) metalWeight += item->Weight();
  }
  // With 2 kg of copper in an 8 kg basket, 100 / 8 x 2 gives 25.
  return (100.0f / total) * metalWeight;
}

float CurrentPlayerScore::PercentBasketFullness() const {
  const float maxWeight = MaxWeight();
  // Covers a missing level as well, since MaxWeight then returns 0.
  if (maxWeight <= 0.0f) return 0.0f;
  return (100.0f / maxWeight) * GetTotalMetalWeight();
}

bool CurrentPlayerScore::FirstStage_IsOnPerfectZone() const {
  const LevelInfo* level = CurrentLevel();
  if (level == nullptr) return false;
  bool perfect = true;
  const float range = level->weightRange;
  for (const OneMetalRatio& line : level->metalRatio.MetalRatios()) {
    const float share = GetPercentageOfMetalItems(line.metalType);
    // A recipe share of 40 with a range of 5 accepts 35 to 45. Metals outside the recipe have no
    // line of their own, but their weight lowers the shares of those that do. A recipe without
    // lines passes.
    if (share > line.metalRatio + range || share < line.metalRatio - range) perfect = false;
  }
  return perfect;
}

bool CurrentPlayerScore::FillContainer_IsOnPerfectZone() const {
  const LevelInfo* level = CurrentLevel();
  if (level == nullptr) return false;
  // The default zone of 75 to 90 accepts pours from 68 to 97. The lower margin equals
  // OscarController's kWholeStatuetteMargin, so a pour that passes here also shows the whole
  // statuette; change the two together.
  return level->pourMinimalPerfectZone - 7.0f <= ContainerPourPercentage &&
         ContainerPourPercentage <= level->pourMaximalPerfectZone + 7.0f;
}

bool CurrentPlayerScore::HummerShot_IsOnPerfectZone(float value) const {
  const LevelInfo* level = CurrentLevel();
  if (level == nullptr) return false;
  // Unlike the pour test, this one adds no margin: the default zone is exactly 40 to 60.
  return level->hummerShotMinimalPerfectZone <= value && value <= level->hummerShotMaximumPerfectZone;
}

void CurrentPlayerScore::InreaseStartsCount(PerfectGoalType perfectGoalType) {
  switch (perfectGoalType) {
    case PerfectGoalType::Shot:
      IsPerfectShot = true;
      break;
    case PerfectGoalType::Pour:
      IsPerfectPour = true;
      break;
    case PerfectGoalType::Weight:
      IsPerfectWeight = true;
      break;
  }
  // The count rises on every call, even if the goal's flag is already set, so callers must report
  // each goal once per level to stay within three stars.
  ++StarsCount;
  engine::Trace::Emit("star", {{"goal", PerfectGoalTypeName(perfectGoalType)}});
}

void CurrentPlayerScore::Clean() {
  // Drops only the references. DisableAllItemsInBusket walks this list, so it has to run before
  // Clean.
  itemControllers.clear();
  StarsCount = 0;
  PercentageMelted = 0.0f;
  ContainerPourPercentage = 0.0f;
  IsPerfectWeight = false;
  IsPerfectPour = false;
  IsPerfectShot = false;
}

void CurrentPlayerScore::DisableAllItemsInBusket() {
  for (const engine::Ref<ItemController>& item : itemControllers) {
    if (!item) continue;
    item->ChangeState(ItemState::Default);
    item->sceneObject().SetActive(false);
  }
}

void CurrentPlayerScore::ItemsMeltingEffect(float percentage) {
  for (const engine::Ref<ItemController>& item : itemControllers) {
    if (item) item->ItemMeltEffect(percentage);
  }
}

// Dividing as double keeps the fraction that integer division would lose: 2 stars give 66.67, cut
// to 66.
int CurrentPlayerScore::Progress() const { return static_cast<int>(static_cast<double>(StarsCount) / 3.0 * 100.0); }

const LevelInfo* CurrentPlayerScore::CurrentLevel() const {
  return currentLevelInfo ? currentLevelInfo->LevelInfo.get() : nullptr;
}

// AddToBasket and RemoveFromBasket share this test, so they agree on the limit: a 0.3 kg target is
// held from about 0.299 kg. Without a level the target is 0, and even an empty basket holds it.
bool CurrentPlayerScore::HoldsTargetWeight() const {
  // Weights are authored in decimals that floats hold inexactly: 0.1 + 0.2 kg of items must fill
  // a basket of 0.3 kg, so the sum may fall short of the target by a rounding.
  return GetTotalMetalWeight() >= MaxWeight() - kWeightRounding;
}

float CurrentPlayerScore::MaxWeight() const {
  const LevelInfo* level = CurrentLevel();
  return level ? level->maxWeight : 0.0f;
}

// Compares addresses, not kinds, so two items of the same metal and shape are listed separately.
bool CurrentPlayerScore::Contains(const ItemController& itemController) const {
  return std::any_of(itemControllers.begin(), itemControllers.end(),
                     [&](const engine::Ref<ItemController>& item) { return item.Get() == &itemController; });
}

// Does nothing while no view is registered, so the basket also works without an interface.
void CurrentPlayerScore::RefreshBars() const {
  if (allTimeObjectReference && allTimeObjectReference->BasketView) {
    allTimeObjectReference->BasketView->RefreshBasketBars();
  }
}

}  // namespace game
