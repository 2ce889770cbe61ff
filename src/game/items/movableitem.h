// Movableitem: carries an item along the conveyor while it is in state InMove.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "game/items/i_movable.h"

namespace game {

class CurrentLevelInfo;
class ItemController;

class Movableitem : public engine::Component, public IMovable {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  void Start() override { Init(); }
  // Stops the movement so that the next InMove starts a fresh one.
  void OnDisable() override;

  // Copies the current level's conveyorSpeed; runs once, before the first step.
  void Init();
  // Starts MoveCoroutine unless one is running; at most one per item.
  void StartMovement();
  void EndMovement();
  // One physics step along the item's own -x axis at moveSpeed.
  void Move() override;

  CurrentLevelInfo* currentLevelInfo = nullptr;
  engine::Ref<ItemController> itemController;
  float moveSpeed = 0.0f;  // distance units per second
  engine::SequenceHandle moveCoroutine;

 private:
  // Moves once per physics step until the item leaves InMove.
  engine::Sequence MoveCoroutine();
};

}  // namespace game
