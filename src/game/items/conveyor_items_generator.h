// ConveyorItemsGenerator: feeds the belt with pooled items in the level's delivery order.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
}

namespace game {

class CurrentLevelInfo;
class ItemController;
class PoolController;

// Idle until FirstItemsInstantiate; from then on, every physics step, a new batch (one item per
// spawn point) when the item placed last by a batch is maxDistanceBetweenTransforms or more from
// lastPositionTransform, whatever moved it (the belt, a throw, its return to the pool).
class ConveyorItemsGenerator : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  void FixedUpdate() override;

  // A batch at the spawn points, then count minus their number in a row that starts one spawn
  // spacing from lastPositionTransform and runs from spawn point 0 towards spawn point 1.
  void FirstItemsInstantiate(int count);
  void StartConveyor() { FirstItemsInstantiate(kFirstItemsCount); }
  // One item at each spawn point in list order; the one placed last becomes lastPrefabTransform.
  void InstantiateItems();

  static constexpr int kFirstItemsCount = 10;

  std::vector<engine::Ref<engine::SceneObject>> transforms;  // spawn points, at least two
  engine::Ref<engine::SceneObject> lastPositionTransform;
  CurrentLevelInfo* currentLevelInfo = nullptr;
  engine::Ref<PoolController> poolController;
  int lastItemIndex = 0;                                 // the next delivery-list entry
  engine::Ref<engine::SceneObject> lastPrefabTransform;  // none until the first batch
  float maxDistanceBetweenTransforms = 9.0f;

 private:
  // The pool's free item for delivery entry lastItemIndex; none when the list is empty or the pool
  // cannot make that kind.
  ItemController* FindItem();
  // The next entry; back to 0 once fewer than 3 entries remain from it.
  void IncreaseItemIndex();
  bool IsNextItemFar() const;
  // Places the next delivery entry at `position`, riding; the entry is used up even when the pool
  // has no item for it, so a kind it cannot make never blocks the belt.
  ItemController* PlaceItem(const engine::Vec3& position);
  // False, said once, when the belt lacks spawn points, a pool or a delivery list.
  bool CanDeliver();

  bool saidCannotDeliver_ = false;
};

}  // namespace game
