// An item's weight, its reset when deactivated and its way into and out of the basket.
#include "game/items/item_controller.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "item_fixture.h"

namespace game {
namespace {

// Checks an item's state changes by their visible results: the state itself, the transform, the
// score's item list, the vibration and sound records and the log. Item() here hides the fixture's
// helper of the same name and calls it with copper as the metal, so tests vary only the shape. New
// items arrive in InWait, and each test moves them on with ChangeState or the basket methods.
class ItemControllerTest : public ItemWorld {
 protected:
  ItemController& Item(ItemType shape = ItemType::Pan) { return ItemWorld::Item({MetalType::Copper, shape}); }
};

TEST_F(ItemControllerTest, ANewItemWaitsInThePoolWithItsCatalogueWeight) {
  ItemController& item = Item();
  EXPECT_TRUE(item.IsOnState(ItemState::InWait));
  EXPECT_FLOAT_EQ(item.Weight(), 2.5f);
  // The capture starts after the pan is built, so the single expected line belongs to the fork, a
  // kind the catalogue lacks.
  engine::LogCapture log;
  ItemController& unknown = Item(ItemType::Fork);
  EXPECT_EQ(unknown.Weight(), 0.0f);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("Copper Fork"), std::string::npos);
}

TEST_F(ItemControllerTest, DeactivationParksTheItemAtTheOriginAndOnlyAFreeItemStaysFree) {
  // Three of the states fall back to InWait on deactivation. Default survives it, which keeps such
  // an item out of the pool's hand-out.
  for (ItemState state : {ItemState::OnTheBasket, ItemState::InMove, ItemState::InDrag, ItemState::Default}) {
    ItemController& item = Item();
    item.SetPositionAndRotation({1.0f, 2.0f, 3.0f}, engine::math::Euler({0.0f, 90.0f, 0.0f}));
    item.ChangeState(state);
    item.sceneObject().SetActive(false);
    EXPECT_EQ(item.currentState, state == ItemState::Default ? ItemState::Default : ItemState::InWait);
    EXPECT_EQ(item.transform().position(), engine::Vec3(0.0f));
    EXPECT_EQ(item.transform().rotation(), engine::math::kIdentity);
  }
}

TEST_F(ItemControllerTest, LandingInTheBasketBuzzesPlaysAndCountsOncePerStay) {
  ItemController& item = Item();
  item.SetOnTheBasket();
  // The repeated call finds the item already OnTheBasket and must add no second list entry, buzz
  // or sound.
  item.SetOnTheBasket();
  EXPECT_EQ(item.currentState, ItemState::OnTheBasket);
  EXPECT_EQ(score.itemControllers.size(), 1u);
  ASSERT_EQ(trace.OfKind("vibrate").size(), 1u);
  EXPECT_EQ(trace.OfKind("vibrate")[0].fields.dump(), R"({"ms":30})");
  ASSERT_EQ(trace.OfKind("sound").size(), 1u);
  EXPECT_EQ(trace.OfKind("sound")[0].fields["type"], "GetItem");

  item.SetOutOfBasket();
  EXPECT_EQ(item.currentState, ItemState::Default);
  EXPECT_TRUE(score.itemControllers.empty());
}

TEST_F(ItemControllerTest, LeavingTheBasketFromAnyOtherStateChangesNothing) {
  // This item keeps the score's list non-empty, so a wrong removal by the riding item would show
  // in the size.
  ItemController& counted = Item();
  counted.SetOnTheBasket();
  ItemController& riding = Item();
  riding.ChangeState(ItemState::InMove);
  riding.SetOutOfBasket();
  EXPECT_EQ(riding.currentState, ItemState::InMove);
  EXPECT_EQ(score.itemControllers.size(), 1u);
}

}  // namespace
}  // namespace game
