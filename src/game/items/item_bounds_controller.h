// ItemBoundsController: checks at a fixed interval whether its item's pivot lies inside the basket.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace game {

class CurrentSingleScriptsContainer;
class ItemController;

class ItemBoundsController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // A fresh check loop each time, whose first round runs at once.
  void OnEnable() override;
  void OnDisable() override;

  // The item's pivot (not its collider or mesh) is inside the registered basket's box; false while
  // no basket is registered.
  bool IsInBasket() const;

  CurrentSingleScriptsContainer* currentSingleScriptsContainer = nullptr;
  engine::Ref<ItemController> itemController;
  float checkInterval = 0.2f;  // seconds of game time between two checks
  engine::SequenceHandle inBasketCheckCoroutine;

 private:
  // Endless: puts the item into or out of the basket, then waits checkInterval.
  engine::Sequence BasketCheckCoroutine();
};

}  // namespace game
