// Missed throws go back to the pool after a short rest on the floor.
#include "game/items/missed_item_collector.h"

#include <tuple>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/items/item_controller.h"

namespace game {

void MissedItemCollector::OnTriggerEnter(engine::Collider& other) {
  ItemController* item = other.sceneObject().GetComponent<ItemController>();
  if (item == nullptr || item->IsOnState(ItemState::OnTheBasket)) return;
  std::ignore = StartSequence(CollectAfterRest(item));
}

engine::Sequence MissedItemCollector::CollectAfterRest(engine::Ref<ItemController> item) {
  co_await engine::Wait(restTime);
  // Gone, counted, or already back on the belt from the pool: not a missed item any more.
  if (!item || !item->sceneObject().activeInHierarchy()) co_return;
  if (item->IsOnState(ItemState::OnTheBasket) || item->IsOnState(ItemState::InMove)) co_return;
  item->ReturnToPool();
}

}  // namespace game
