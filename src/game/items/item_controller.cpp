// Item weight, the reset on deactivation, the basket transitions and the melting effects.
#include "game/items/item_controller.h"

#include <tuple>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/reference_check.h"
#include "game/audio/vibration_controller.h"
#include "game/items/items_scaler.h"
#include "game/items/melting_item.h"
#include "game/items/movableitem.h"
#include "game/level/metal_items_container.h"
#include "game/score/current_player_score.h"
#include "game/shared/all_time_object_reference.h"

namespace game {

// Keeps one item's state and turns changes of it into score, sound and visual effects. Enabling
// looks up the weight, a physics step in InMove keeps the item riding, and disabling resets the
// pose. The basket transitions check currentState first, so the periodic bounds check may repeat
// its calls while the score hears of an entry or an exit once.
void ItemController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("movableitem", movableitem);
  check.Require("playerScore", playerScore);
  check.Require("allTimeObjectReference", allTimeObjectReference);
  check.Require("metalItemsContainer", metalItemsContainer);
  check.Require("meltingItem", meltingItem);
  check.Require("itemsScaler", itemsScaler);
}

void ItemController::OnEnable() {
  if (metalItemsContainer == nullptr) return;
  const MetalItemPrefabInfo* entry = metalItemsContainer->GetItem(itemWithMetal.metalType, itemWithMetal.itemType);
  if (entry == nullptr) {
    engine::Log::Warning(fmt::format("item '{}' has no catalogue entry for {} {}; add one to the item catalogue",
                                     name(), MetalTypeName(itemWithMetal.metalType),
                                     ItemTypeName(itemWithMetal.itemType)));
    // Without an entry weight_ keeps its earlier value, which is 0 if none was ever found.
    return;
  }
  weight_ = entry->kilograms;
}

void ItemController::OnDisable() {
  SetPositionAndRotation(engine::Vec3(0.0f), engine::math::kIdentity);
  // Default survives deactivation, so a thrown item that is merely switched off stays out of the
  // pool's reach.
  if (currentState != ItemState::Default) currentState = ItemState::InWait;
}

void ItemController::SetPositionAndRotation(const engine::Vec3& position, const engine::Quat& rotation) {
  transform().SetPosition(position);
  transform().SetRotation(rotation);
}

void ItemController::SetOnTheBasket() {
  if (currentState == ItemState::OnTheBasket) return;
  VibrationController::Vibrate(30);
  if (allTimeObjectReference && allTimeObjectReference->SoundPlayer) {
    std::ignore = StartSequence(allTimeObjectReference->SoundPlayer->PlaySound(SoundType::GetItem));
  }
  // The state changes before the score is told, so AddToBasket receives an item already in
  // OnTheBasket.
  currentState = ItemState::OnTheBasket;
  if (playerScore) playerScore->AddToBasket(*this);
}

void ItemController::SetOutOfBasket() {
  if (currentState != ItemState::OnTheBasket) return;
  currentState = ItemState::Default;
  if (playerScore) playerScore->RemoveFromBasket(*this);
}

void ItemController::ReturnToPool() {
  // InWait has to come before the deactivation, because OnDisable would leave Default as it is.
  ChangeState(ItemState::InWait);
  sceneObject().SetActive(false);
}

void ItemController::ItemMeltEffect(float percentage) {
  // At 50 percent the fraction is 0.5: the red channel becomes 0.5 and the model heads for about
  // 0.83 of its captured scale.
  const float fraction = percentage / 100.0f;
  if (meltingItem) meltingItem->EmmitionChange(fraction);
  if (itemsScaler) itemsScaler->DecreaseScale(fraction);
}

void ItemController::CheckState() {
  if (currentState == ItemState::InMove && movableitem) movableitem->StartMovement();
}

}  // namespace game
