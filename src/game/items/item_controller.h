// ItemController: one scrap item's kind, weight and state, and its way into and out of the basket.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/shared/item_with_metal.h"

namespace game {

class AllTimeObjectReference;
class CurrentPlayerScore;
class ItemsScaler;
class MeltingItem;
class MetalItemsContainer;
class Movableitem;

enum class ItemState : std::int32_t {
  Default = 0,      // free and not counted; never handed out by the pool again
  InDrag = 1,       // being handled by the player
  InMove = 2,       // riding the conveyor
  InWait = 3,       // parked in the pool, free to be handed out
  Active = 4,       // entered by no transition
  OnTheBasket = 5,  // inside the basket and counted by the score
};

class ItemController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Reads Weight from the catalogue entry of itemWithMetal.
  void OnEnable() override;
  // Back to the origin with no rotation; any state but Default becomes InWait.
  void OnDisable() override;
  void FixedUpdate() override { CheckState(); }

  // Sets the state and does nothing else.
  void ChangeState(ItemState toState) { currentState = toState; }
  bool IsOnState(ItemState toState) const { return currentState == toState; }
  // World position first, then world rotation.
  void SetPositionAndRotation(const engine::Vec3& position, const engine::Quat& rotation);
  // Once per stay: a 30 ms vibration, the GetItem sound, OnTheBasket and the score's AddToBasket.
  void SetOnTheBasket();
  // Only from OnTheBasket: Default and the score's RemoveFromBasket.
  void SetOutOfBasket();
  // Deactivates the item free for the pool again, whatever its state: a thrown item is in Default,
  // which the pool never hands out.
  void ReturnToPool();
  // percentage 0 to 100 of the basket melted: the model glows redder and shrinks towards two thirds.
  void ItemMeltEffect(float percentage);

  // Kilograms of one item of this kind, set each time the component is enabled.
  float Weight() const { return weight_; }

  ItemState currentState = ItemState::InWait;
  ItemWithMetal itemWithMetal;  // authored on the template, never changed by code
  engine::Ref<Movableitem> movableitem;
  CurrentPlayerScore* playerScore = nullptr;
  AllTimeObjectReference* allTimeObjectReference = nullptr;  // for the landing sound; not owned
  const MetalItemsContainer* metalItemsContainer = nullptr;
  engine::Ref<MeltingItem> meltingItem;
  engine::Ref<ItemsScaler> itemsScaler;

 private:
  // Every physics step: an item in InMove keeps its conveyor movement going.
  void CheckState();

  float weight_ = 0.0f;
};

}  // namespace game
