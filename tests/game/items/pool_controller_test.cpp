// The item pool: batches per kind, hand-out of parked items by kind, growth by one batch.
#include "game/items/pool_controller.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/items/item_controller.h"
#include "item_fixture.h"

namespace game {
namespace {

// Exercises how the pool fills its list and hands items out. GetItemController returns the first
// InWait item of the wanted kind in list order, and appends a batch of poolSize when there is
// none. Handing out does not mark an item as taken: the caller must change its state, or the next
// request returns it again. Deactivation brings an item back to InWait unless it was in Default.
const ItemWithMetal kPan{MetalType::Copper, ItemType::Pan};
const ItemWithMetal kCoin{MetalType::Gold, ItemType::Coin};

class Pool : public ItemWorld {
 protected:
  // The level is a copy with two kinds, pan then coin, while Silver Fork is added to the catalogue
  // only. CreatePool is left to the tests, since some change poolSize first.
  Pool() {
    catalogue.metalItemPrefabInfos.push_back({MetalType::Silver, ItemType::Fork, 1.0f, "SilverFork"});
    auto level = std::make_shared<LevelInfo>(*levelInfo.LevelInfo);
    level->itemsInfo = {kPan, kCoin};
    levelInfo.LevelInfo = level;
    engine::SceneObject& object = world.CreateObject("Pool");
    holder = &world.CreateObject("PoolTransform", &object);
    holder->transform().SetPosition({0.0f, -10.0f, 0.0f});
    pool = &object.AddComponent<PoolController>();
    pool->metalItemsContainer = &catalogue;
    pool->currentLevelInfo = &levelInfo;
    pool->poolSize = 3;
    pool->poolTransform = holder;
    pool->templates = templates;
  }

  // Counts items of the kind in every state, so it measures batches made and not items still free.
  int CountOf(const ItemWithMetal& kind) const {
    int count = 0;
    for (const auto& item : pool->itemControllers) count += item->itemWithMetal == kind ? 1 : 0;
    return count;
  }

  // The world owns both objects; these pointers only reach into it.
  engine::SceneObject* holder = nullptr;
  PoolController* pool = nullptr;
};

TEST_F(Pool, CreatePoolMakesOneBatchOfParkedInactiveItemsPerKindInLevelOrder) {
  pool->CreatePool();
  ASSERT_EQ(pool->itemControllers.size(), 6u);
  // With poolSize 3, indices 0 to 2 are pans and 3 to 5 are coins, following itemsInfo.
  for (std::size_t i = 0; i < 6; ++i) {
    ItemController& item = *pool->itemControllers[i];
    EXPECT_EQ(item.itemWithMetal, i < 3 ? kPan : kCoin);
    EXPECT_EQ(item.currentState, ItemState::InWait);
    EXPECT_FALSE(item.sceneObject().activeSelf());
    EXPECT_EQ(item.sceneObject().parent(), holder);
    EXPECT_FLOAT_EQ(item.Weight(), i < 3 ? 2.5f : 0.5f);  // weighed itself before it was parked
  }
}

TEST_F(Pool, TheOldestParkedItemOfTheKindIsHandedOutUntilItsStateChanges) {
  pool->CreatePool();
  ItemController* first = pool->GetItemController(kCoin);
  EXPECT_EQ(first, pool->itemControllers[3].Get());
  // The item is still InWait, so asking twice gives the same one; only the state change below
  // moves the pool on to index 4.
  EXPECT_EQ(pool->GetItemController(kCoin), first);
  first->ChangeState(ItemState::InMove);
  EXPECT_EQ(pool->GetItemController(kCoin), pool->itemControllers[4].Get());
}

TEST_F(Pool, ARunOutKindGrowsByExactlyOneBatchAndHandsOutItsFirstItem) {
  pool->CreatePool();
  // Each pan must leave InWait before the next request, or the loop would receive the same item
  // three times.
  for (int i = 0; i < 3; ++i) pool->GetItemController(kPan)->ChangeState(ItemState::InMove);
  ItemController* fresh = pool->GetItemController(kPan);
  ASSERT_EQ(pool->itemControllers.size(), 9u);
  // The new batch goes to the end of the list at indices 6 to 8, leaving the existing order alone.
  EXPECT_EQ(fresh, pool->itemControllers[6].Get());
  EXPECT_EQ(CountOf(kPan), 6);
  EXPECT_EQ(CountOf(kCoin), 3);
}

TEST_F(Pool, AKindOutsideTheLevelButInTheCatalogueIsMadeOnDemand) {
  pool->CreatePool();
  const ItemWithMetal fork{MetalType::Silver, ItemType::Fork};
  // The six items from the level hold no fork, so this request makes a whole batch of three.
  ItemController* item = pool->GetItemController(fork);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->itemWithMetal, fork);
  EXPECT_EQ(CountOf(fork), 3);
}

TEST_F(Pool, ItemsLeftInDefaultAreNeverReusedButOnesParkedAtTheBeltsEndAre) {
  pool->poolSize = 1;
  pool->CreatePool();
  ItemController* thrown = pool->GetItemController(kPan);
  // Pooled items are parked inactive, so the item must be switched on first for the later
  // switch-off to be a real deactivation.
  thrown->sceneObject().SetActive(true);
  thrown->ChangeState(ItemState::Default);
  thrown->sceneObject().SetActive(false);
  ItemController* next = pool->GetItemController(kPan);
  EXPECT_NE(next, thrown);

  next->sceneObject().SetActive(true);
  next->ChangeState(ItemState::InMove);
  next->sceneObject().SetActive(false);  // the end of the belt
  EXPECT_EQ(pool->GetItemController(kPan), next);
  // One pan and one coin at the start, plus one pan made because the thrown one stayed in Default.
  // The last request reuses an item and adds none.
  EXPECT_EQ(pool->itemControllers.size(), 3u);
}

TEST_F(Pool, APoolSizeOfZeroCreatesNothing) {
  pool->poolSize = 0;
  pool->CreatePool();
  EXPECT_TRUE(pool->itemControllers.empty());
  // Growing by an empty batch still leaves nothing to hand out, so the answer is null.
  EXPECT_EQ(pool->GetItemController(kPan), nullptr);
}

TEST_F(Pool, UnknownKindsAndTemplateNamesAreReportedAndCreateNothing) {
  engine::LogCapture log;
  const int objects = world.ObjectCount();
  EXPECT_EQ(pool->GetItemController({MetalType::Zinc, ItemType::Stone}), nullptr);
  catalogue.metalItemPrefabInfos.push_back({MetalType::Zinc, ItemType::Mace, 1.0f, "NoSuchTemplate"});
  // From here every name resolves to an empty template, so Zinc Mace has a catalogue entry but
  // cannot be built, while Zinc Stone above fails at the catalogue.
  pool->templates = [](const std::string&) { return engine::ObjectTemplate{}; };
  EXPECT_EQ(pool->GetItemController({MetalType::Zinc, ItemType::Mace}), nullptr);
  EXPECT_EQ(world.ObjectCount(), objects);
  bool namesTemplate = false;
  for (const std::string& line : log.Lines()) namesTemplate |= line.find("'NoSuchTemplate'") != std::string::npos;
  EXPECT_TRUE(namesTemplate);
  EXPECT_EQ(log.Lines().size(), 2u);  // one line per request
}

}  // namespace
}  // namespace game
