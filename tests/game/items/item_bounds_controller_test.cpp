// The basket check: every 0.2 s on the item's pivot, edges included, with its effects on the score.
#include "game/items/item_bounds_controller.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "game/items/bucket_bounds_controller.h"
#include "game/items/item_controller.h"
#include "item_fixture.h"

namespace game {
namespace {

class BasketCheck : public ItemWorld {
 protected:
  BasketCheck() { Basket({{0.0f, 0.0f, 0.0f}, {2.0f, 3.0f, 1.0f}}); }
};

TEST_F(BasketCheck, APivotOnOrInsideTheBoxCountsAndOneJustOutsideDoesNot) {
  struct Case {
    engine::Vec3 position;
    bool inside;
  };
  const Case cases[] = {
      {{1.0f, 1.0f, 0.5f}, true},    {{0.0f, 0.0f, 0.0f}, true},     {{2.0f, 3.0f, 1.0f}, true},
      {{2.0f, 1.0f, 0.5f}, true},    {{2.001f, 1.0f, 0.5f}, false},  {{1.0f, -0.001f, 0.5f}, false},
      {{1.0f, 1.0f, 1.001f}, false}, {{-0.001f, 3.0f, 1.0f}, false},
  };
  for (const Case& c : cases) {
    ItemController& item = Item({MetalType::Copper, ItemType::Pan}, ItemState::Default, c.position);
    EXPECT_EQ(item.GetComponent<ItemBoundsController>()->IsInBasket(), c.inside)
        << c.position.x << ' ' << c.position.y << ' ' << c.position.z;
  }
}

TEST_F(BasketCheck, EnteringCountsOnceWithABuzzAndASoundAndLeavingUncountsAtTheNextCheck) {
  ItemController& item = Item({MetalType::Copper, ItemType::Pan}, ItemState::Default, {5.0f, 0.0f, 0.0f});
  Step();
  item.transform().SetPosition({1.0f, 1.0f, 0.5f});
  Step(10);  // one check after the move
  EXPECT_EQ(item.currentState, ItemState::OnTheBasket);
  ASSERT_EQ(score.itemControllers.size(), 1u);
  Step(50);  // more checks while it stays
  EXPECT_EQ(score.itemControllers.size(), 1u);
  ASSERT_EQ(vibrator.calls().size(), 1u);
  EXPECT_EQ(vibrator.calls()[0].milliseconds, 30);
  ASSERT_EQ(trace.OfKind("sound").size(), 1u);
  EXPECT_EQ(trace.OfKind("sound")[0].fields["type"], "GetItem");

  item.transform().SetPosition({5.0f, 1.0f, 0.5f});
  Step(10);
  EXPECT_EQ(item.currentState, ItemState::Default);
  EXPECT_TRUE(score.itemControllers.empty());
  EXPECT_EQ(vibrator.calls().size(), 1u);
}

TEST_F(BasketCheck, ChecksRunEveryTwoTenthsOfASecondNotEveryStep) {
  ItemController& item = Item({MetalType::Copper, ItemType::Pan}, ItemState::Default, {5.0f, 0.0f, 0.0f});
  // The first check ran at once at time 0; the next ones are due at 0.2 s and 0.4 s.
  Step();
  item.transform().SetPosition({1.0f, 1.0f, 0.5f});
  Step(8);  // 0.18 s
  EXPECT_EQ(item.currentState, ItemState::Default);
  Step(2);  // 0.2 s
  EXPECT_EQ(item.currentState, ItemState::OnTheBasket);
}

TEST_F(BasketCheck, APivotThatCrossesTheBoxBetweenTwoChecksIsNeverCounted) {
  ItemController& item = Item({MetalType::Copper, ItemType::Pan}, ItemState::Default, {5.0f, 0.0f, 0.0f});
  Step(2);
  item.transform().SetPosition({1.0f, 1.0f, 0.5f});
  Step(3);
  item.transform().SetPosition({-5.0f, 1.0f, 0.5f});
  Step(30);
  EXPECT_EQ(item.currentState, ItemState::Default);
  EXPECT_TRUE(score.itemControllers.empty());
  EXPECT_TRUE(vibrator.calls().empty());
}

TEST_F(BasketCheck, AnItemRidingIntoTheBoxIsCountedAndStopsMoving) {
  // 2 units per second toward -x: the pivot enters the box at x = 2 after one second.
  ItemController& item = Item({MetalType::Copper, ItemType::Pan}, ItemState::InMove, {3.0f, 1.0f, 0.5f});
  runtime.RunFor(1.6);
  EXPECT_EQ(item.currentState, ItemState::OnTheBasket);
  const float stopped = item.transform().position().x;
  EXPECT_LE(stopped, 2.0f);
  EXPECT_GT(stopped, 1.0f);
  Step(20);
  EXPECT_EQ(item.transform().position().x, stopped);
}

TEST_F(BasketCheck, EachActivationStartsAFreshCheckWhoseFirstRoundRunsAtOnce) {
  ItemController& item = Item({MetalType::Copper, ItemType::Pan}, ItemState::Default, {5.0f, 0.0f, 0.0f});
  Step(3);
  item.sceneObject().SetActive(false);
  EXPECT_FALSE(item.GetComponent<ItemBoundsController>()->inBasketCheckCoroutine.IsRunning());
  item.ChangeState(ItemState::Default);
  // Parked at the origin, a corner of the box: the first round on activation counts it.
  item.sceneObject().SetActive(true);
  EXPECT_EQ(item.currentState, ItemState::OnTheBasket);
  EXPECT_TRUE(item.GetComponent<ItemBoundsController>()->inBasketCheckCoroutine.IsRunning());
}

TEST(BasketCheckWithoutBasket, NothingIsInsideWhileNoBasketIsRegistered) {
  engine::World world;
  ItemBoundsController& bounds = world.CreateObject("Item").AddComponent<ItemBoundsController>();
  EXPECT_FALSE(bounds.IsInBasket());
}

}  // namespace
}  // namespace game
