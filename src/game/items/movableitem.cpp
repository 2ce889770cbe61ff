// Conveyor movement of one item: a plain translation per physics step while it rides the belt.
#include "game/items/movableitem.h"

#include "engine/core/game_clock.h"
#include "engine/core/reference_check.h"
#include "engine/core/transform.h"
#include "game/items/item_controller.h"
#include "game/shared/current_level_info.h"

namespace game {

// Drives an item along the belt with a coroutine that lasts as long as the item controller reports
// InMove. The controller calls StartMovement on each physics step in that state, and the running
// handle turns the repeats into no-ops.
void Movableitem::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("currentLevelInfo", currentLevelInfo);
  check.Require("itemController", itemController);
}

void Movableitem::OnDisable() { StopSequence(moveCoroutine); }

void Movableitem::Init() {
  if (currentLevelInfo && currentLevelInfo->LevelInfo) moveSpeed = currentLevelInfo->LevelInfo->conveyorSpeed;
}

void Movableitem::StartMovement() {
  if (moveCoroutine.IsRunning()) return;
  moveCoroutine = StartSequence(MoveCoroutine());
}

void Movableitem::EndMovement() {
  // Changes the state and nothing more; the loop sees it on its next round and ends itself.
  if (itemController) itemController->ChangeState(ItemState::Default);
}

// At speed 3 and a step of 0.02 seconds the item moves 0.06 units.
void Movableitem::Move() { transform().Translate({-moveSpeed * engine::Time::fixedDeltaTime, 0.0f, 0.0f}); }

engine::Sequence Movableitem::MoveCoroutine() {
  for (;;) {
    if (!itemController || !itemController->IsOnState(ItemState::InMove)) {
      moveCoroutine = {};
      co_return;
    }
    Move();
    co_await engine::NextPhysicsStep();
  }
}

}  // namespace game
