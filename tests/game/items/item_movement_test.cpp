// Conveyor movement: it follows the InMove state, step by step, and stops when the item leaves it.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "game/items/item_controller.h"
#include "game/items/movableitem.h"
#include "item_fixture.h"

namespace game {
namespace {

using ItemMovement = ItemWorld;

// Drives items by whole frames and compares positions, with the belt speed taken from the
// fixture's level. Movement depends on the item's state, so each test sets InMove and then needs
// at least one Step() before the Movableitem has its speed and a running coroutine.
TEST_F(ItemMovement, AnItemOnTheBeltMovesAtTheLevelSpeedAlongItsOwnNegativeX) {
  ItemController& item = Item({MetalType::Copper, ItemType::Pan}, ItemState::InMove, {5.0f, 0.0f, 0.0f});
  Step();  // Start reads the speed; the first step starts the movement
  const float afterStart = item.transform().position().x;
  Step(10);
  // Ten steps of 0.02 s at 2 units per second cover 0.4 units. Measuring from afterStart keeps the
  // startup frame out of the sum.
  EXPECT_NEAR(afterStart - item.transform().position().x, 10 * 2.0f * 0.02f, 1e-4f);
  EXPECT_FLOAT_EQ(item.GetComponent<Movableitem>()->moveSpeed, 2.0f);

  Item({MetalType::Copper, ItemType::Pan}, ItemState::InMove, {0.0f, 0.0f, 0.0f});
  ItemController& turned = Item({MetalType::Copper, ItemType::Pan}, ItemState::InMove);
  // A quarter turn about Y points the item's own X axis along world Z, so world x stays near 0
  // while the distance grows.
  turned.transform().SetRotation(engine::math::Euler({0.0f, 90.0f, 0.0f}));
  Step(5);
  EXPECT_NEAR(turned.transform().position().x, 0.0f, 1e-4f);
  EXPECT_GT(glm::length(turned.transform().position()), 0.1f);
}

TEST_F(ItemMovement, LeavingInMoveEndsTheMovementAndReturningStartsItAgain) {
  ItemController& item = Item({MetalType::Copper, ItemType::Pan}, ItemState::InMove, {5.0f, 0.0f, 0.0f});
  Movableitem& mover = *item.GetComponent<Movableitem>();
  Step(3);
  EXPECT_TRUE(mover.moveCoroutine.IsRunning());

  item.ChangeState(ItemState::InDrag);
  // The mover gets one frame to react to the new state before its resting position is recorded.
  Step();
  EXPECT_FALSE(mover.moveCoroutine.IsRunning());
  const float stopped = item.transform().position().x;
  Step(5);
  EXPECT_EQ(item.transform().position().x, stopped);

  item.ChangeState(ItemState::InMove);
  Step(5);
  EXPECT_LT(item.transform().position().x, stopped);
}

TEST_F(ItemMovement, DeactivationStopsTheMovementAndTheNextRideStartsAFreshOne) {
  ItemController& item = Item({MetalType::Copper, ItemType::Pan}, ItemState::InMove, {5.0f, 0.0f, 0.0f});
  Movableitem& mover = *item.GetComponent<Movableitem>();
  Step(2);
  // Unlike a state change, deactivation must stop the coroutine at once, with no step in between.
  item.sceneObject().SetActive(false);
  EXPECT_FALSE(mover.moveCoroutine.IsRunning());
  EXPECT_EQ(item.currentState, ItemState::InWait);

  // Deactivation has put the item back at the origin in InWait, so both place and state must be
  // set again for the next ride.
  item.SetPositionAndRotation({3.0f, 0.0f, 0.0f}, engine::math::kIdentity);
  item.sceneObject().SetActive(true);
  item.ChangeState(ItemState::InMove);
  Step(2);
  EXPECT_TRUE(mover.moveCoroutine.IsRunning());
  EXPECT_LT(item.transform().position().x, 3.0f);
}

TEST_F(ItemMovement, TheSpeedIsReadOnceSoALaterLevelChangeDoesNotReachARunningItem) {
  ItemController& item = Item({MetalType::Copper, ItemType::Pan}, ItemState::InMove);
  Step();
  // The level is copied and swapped rather than edited, so only the speed differs between the two.
  auto faster = std::make_shared<LevelInfo>(*levelInfo.LevelInfo);
  faster->conveyorSpeed = 9.0f;
  levelInfo.LevelInfo = faster;
  Step();
  EXPECT_FLOAT_EQ(item.GetComponent<Movableitem>()->moveSpeed, 2.0f);
}

TEST_F(ItemMovement, EndMovementFreesTheItem) {
  ItemController& item = Item({MetalType::Copper, ItemType::Pan}, ItemState::InMove);
  // No step has run yet, so EndMovement must free the item even before its movement has started.
  item.GetComponent<Movableitem>()->EndMovement();
  EXPECT_EQ(item.currentState, ItemState::Default);
}

}  // namespace
}  // namespace game
