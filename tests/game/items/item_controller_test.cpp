// An item's weight, its reset when deactivated and its way into and out of the basket.
#include "game/items/item_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "game/audio/sound_controller.h"
#include "game/level/metal_items_container.h"
#include "game/score/current_player_score.h"
#include "game/shared/all_time_object_reference.h"

namespace game {
namespace {

class ItemControllerTest : public ::testing::Test {
 protected:
  ItemControllerTest() {
    engine::Log::SetConsoleEnabled(false);
    catalogue.metalItemPrefabInfos = {{MetalType::Copper, ItemType::Pan, 2.5f, "CopperPan"}};
    // The landing sound goes through the registered sound player.
    allTimeObjectReference.SoundPlayer = &world.CreateObject("SoundController").AddComponent<SoundController>();
  }
  ~ItemControllerTest() override { engine::Log::SetConsoleEnabled(true); }

  ItemController& Item(ItemType shape = ItemType::Pan) {
    engine::SceneObject& object = world.Instantiate([&](engine::SceneObject& root) {
      auto& item = root.AddComponent<ItemController>();
      item.itemWithMetal = {MetalType::Copper, shape};
      item.metalItemsContainer = &catalogue;
      item.playerScore = &score;
      item.allTimeObjectReference = &allTimeObjectReference;
    });
    return *object.GetComponent<ItemController>();
  }

  engine::World world;
  AllTimeObjectReference allTimeObjectReference;
  engine::TraceCapture trace;
  MetalItemsContainer catalogue;
  CurrentPlayerScore score;
};

TEST_F(ItemControllerTest, ANewItemWaitsInThePoolWithItsCatalogueWeight) {
  ItemController& item = Item();
  EXPECT_TRUE(item.IsOnState(ItemState::InWait));
  EXPECT_FLOAT_EQ(item.Weight(), 2.5f);
  engine::LogCapture log;
  ItemController& unknown = Item(ItemType::Fork);
  EXPECT_EQ(unknown.Weight(), 0.0f);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("Copper Fork"), std::string::npos);
}

TEST_F(ItemControllerTest, DeactivationParksTheItemAtTheOriginAndOnlyAFreeItemStaysFree) {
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
