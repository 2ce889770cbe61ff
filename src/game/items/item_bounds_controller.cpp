// The periodic basket test of one item.
#include "game/items/item_bounds_controller.h"

#include "engine/core/reference_check.h"
#include "engine/core/transform.h"
#include "game/items/bucket_bounds_controller.h"
#include "game/items/item_controller.h"
#include "game/shared/current_single_scripts_container.h"

namespace game {

// Polls the item's position while the component is enabled and reports the result to the item
// controller. OnEnable starts one endless loop and OnDisable stops it. A round calls either
// SetOnTheBasket or SetOutOfBasket, and a repeated report changes nothing because both return
// early when the state already fits.
void ItemBoundsController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("currentSingleScriptsContainer", currentSingleScriptsContainer);
  check.Require("itemController", itemController);
}

void ItemBoundsController::OnEnable() {
  if (inBasketCheckCoroutine.IsRunning()) return;
  inBasketCheckCoroutine = StartSequence(BasketCheckCoroutine());
}

void ItemBoundsController::OnDisable() { StopSequence(inBasketCheckCoroutine); }

bool ItemBoundsController::IsInBasket() const {
  if (currentSingleScriptsContainer == nullptr) return false;
  const BucketBoundsController* basket = currentSingleScriptsContainer->BucketBoundsController.Get();
  return basket != nullptr && basket->IsInsideBounds(transform().position());
}

engine::Sequence ItemBoundsController::BasketCheckCoroutine() {
  for (;;) {
    if (itemController) {
      if (IsInBasket()) {
        itemController->SetOnTheBasket();
      } else {
        itemController->SetOutOfBasket();
      }
    }
    // The wait stands outside the itemController test, so the loop still yields without a
    // controller instead of spinning forever.
    co_await engine::Wait(checkInterval);
  }
}

}  // namespace game
