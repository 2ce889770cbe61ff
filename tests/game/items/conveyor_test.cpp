// The conveyor: delivery order, the initial fill, batches by spacing, the stripes and the belt's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "content/templates/item_template.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/items/conveyor_items_generator.h"
#include "game/items/end_point_script.h"
#include "game/items/item_controller.h"
#include "game/items/pool_controller.h"
#include "game/items/stripes_end_point.h"
#include "game/shared/current_level_info.h"
#include "item_fixture.h"

namespace game {
namespace {

// Runs the conveyor from delivery list to belt end. The generator takes the next entries of
// GeneratedItemsList, gets matching items from the pool and puts them on the spawn points, then
// waits until the last placed item is far enough away to start another batch. Generator and pool
// share one levelInfo, and most tests fill it through Deliver before asking for items. Riding
// looks into the pool to see what is on the belt. A second fixture sets up the end of the belt,
// where stripes loop and items are deactivated.
const ItemWithMetal kPan{MetalType::Copper, ItemType::Pan};
const ItemWithMetal kCoin{MetalType::Gold, ItemType::Coin};
const ItemWithMetal kFork{MetalType::Silver, ItemType::Fork};  // not in the catalogue: the pool cannot make it

// Spawn points 3 apart along +x from x = 4, the spacing origin on the last one, as in the level.
class Conveyor : public ItemWorld {
 protected:
  Conveyor() {
    // The level is copied and replaced as a whole, so the one the base fixture set up stays
    // unchanged.
    auto level = std::make_shared<LevelInfo>(*levelInfo.LevelInfo);
    level->itemsInfo = {kPan, kCoin};
    levelInfo.LevelInfo = level;
    engine::SceneObject& poolObject = world.CreateObject("Pool");
    pool = &poolObject.AddComponent<PoolController>();
    pool->metalItemsContainer = &catalogue;
    pool->currentLevelInfo = &levelInfo;
    pool->templates = templates;
    engine::SceneObject& belt = world.CreateObject("Belt");
    generator = &belt.AddComponent<ConveyorItemsGenerator>();
    for (float x : {10.0f, 7.0f, 4.0f}) {
      engine::SceneObject& point = world.CreateObject("SpawnPoint", &belt);
      point.transform().SetPosition({x, 1.0f, 0.0f});
      generator->transforms.emplace_back(&point);
    }
    // The belt runs towards -x, so the point at x = 4 is the furthest along. It is filled last,
    // which makes the item placed there the one the spacing is measured from.
    generator->lastPositionTransform = generator->transforms.back();
    generator->currentLevelInfo = &levelInfo;
    generator->poolController = pool;
  }

  void Deliver(std::vector<ItemWithMetal> list) {
    levelInfo.GeneratedItemsList = std::move(list);
    pool->CreatePool();
  }
  // Items come in pool order, not belt order, so tests that care about position sort them. Items
  // that are deactivated, thrown or otherwise not in InMove are left out.
  std::vector<ItemController*> Riding() const {
    std::vector<ItemController*> riding;
    for (const auto& item : pool->itemControllers) {
      if (item && item->sceneObject().activeSelf() && item->IsOnState(ItemState::InMove)) riding.push_back(item.Get());
    }
    return riding;
  }
  // Needs a placed item: lastPrefabTransform stays empty until the generator has put something on
  // the belt.
  float LastItemDistance() const {
    return glm::distance(generator->lastPositionTransform->transform().position(),
                         generator->lastPrefabTransform->transform().position());
  }

  PoolController* pool = nullptr;
  ConveyorItemsGenerator* generator = nullptr;
};

TEST_F(Conveyor, TenItemsAtTheStartThreeOnTheSpawnPointsAndSevenInARowFromTheLastOne) {
  Deliver({kPan, kCoin, kPan, kCoin, kPan});
  generator->FirstItemsInstantiate(10);
  const std::vector<ItemController*> riding = Riding();
  ASSERT_EQ(riding.size(), 10u);
  std::vector<float> xs;
  for (ItemController* item : riding) xs.push_back(item->transform().position().x);
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{-17.0f, -14.0f, -11.0f, -8.0f, -5.0f, -2.0f, 1.0f, 4.0f, 7.0f, 10.0f}));
  // The row reaches down to x = 4 - 7 * 3 = -17, yet the spacing still counts from the item on the
  // last spawn point. Otherwise the next batch would come at once.
  EXPECT_EQ(generator->lastPrefabTransform->transform().position(), engine::Vec3(4.0f, 1.0f, 0.0f));
  for (ItemController* item : riding) EXPECT_EQ(item->transform().rotation(), engine::math::kIdentity);
}

// Entry i of a list of `count` distinct kinds: copper shapes first, then gold ones.
ItemWithMetal DistinctKind(int i) {
  // Distinct for i from 0 to 19. Entries 10 and 11 are gold with shapes 0 and 1.
  return {i < 10 ? MetalType::Copper : MetalType::Gold, static_cast<ItemType>(i % 10)};
}

TEST_F(Conveyor, DeliveryRunsOverTheListAndStartsAgainWhenFewerThanThreeEntriesRemain) {
  struct Case {
    int listSize;
    std::vector<int> delivered;  // the entries of the first twelve items placed
  };
  // The restart is decided after each entry, not after each batch. With 12 entries, delivering
  // entry 9 leaves two, so the fourth batch is 9, 0, 1 and entries 10 and 11 are never reached.
  // With 4 entries it restarts after entry 1, and with 3 after entry 0.
  for (const Case& c : {Case{12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}}, Case{4, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
                        Case{3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}) {
    SCOPED_TRACE(c.listSize);
    catalogue.metalItemPrefabInfos.clear();
    std::vector<ItemWithMetal> list;
    for (int i = 0; i < c.listSize; ++i) {
      list.push_back(DistinctKind(i));
      catalogue.metalItemPrefabInfos.push_back(
          {list.back().metalType, list.back().itemType, 1.0f, "Kind" + std::to_string(i)});
    }
    // Rebuilt for the kinds just written to the catalogue, so the pool has a template for each of
    // them.
    pool->templates = content::ItemTemplates(*assets);
    levelInfo.GeneratedItemsList = list;
    // The index persists between batches, so each case has to put it back to the first entry.
    generator->lastItemIndex = 0;

    std::vector<int> delivered;
    for (int batch = 0; batch < 4; ++batch) {
      generator->InstantiateItems();
      std::vector<ItemController*> placed = Riding();
      // Spawn points are used in list order: x = 10, then 7, then 4.
      std::sort(placed.begin(), placed.end(), [](ItemController* a, ItemController* b) {
        return a->transform().position().x > b->transform().position().x;
      });
      for (ItemController* item : placed) {
        // Turns the item back into its list index, which is unambiguous because the kinds in the
        // list are distinct.
        delivered.push_back(static_cast<int>(std::find(list.begin(), list.end(), item->itemWithMetal) - list.begin()));
        item->sceneObject().SetActive(false);  // back to the pool, off the belt
      }
    }
    EXPECT_EQ(delivered, c.delivered);
  }
}

TEST_F(Conveyor, ABatchComesInTheFirstStepThatTheLastItemIsNineUnitsAwayAndNotBefore) {
  Deliver({kPan, kCoin, kPan, kCoin});
  generator->FirstItemsInstantiate(3);
  ASSERT_EQ(Riding().size(), 3u);
  const float speed = levelInfo.LevelInfo->conveyorSpeed;  // 2 units per second: 9 units in 225 steps
  int steps = 0;
  // The cap ends the loop if no batch ever comes, and the step count below then fails.
  while (Riding().size() == 3u && steps < 1000) {
    Step();
    ++steps;
  }
  // At 2 units per second a step covers 0.04, so 9 / 0.04 = 225 steps reach the distance and the
  // batch appears in step 226.
  EXPECT_EQ(steps, static_cast<int>(std::ceil(9.0f / (speed * 0.02f))) + 1);  // moved at 225, seen at the next
  EXPECT_EQ(Riding().size(), 6u);
  // The spacing now counts from the new batch's last item, which still stands on its spawn point.
  EXPECT_FLOAT_EQ(LastItemDistance(), 0.0f);
}

TEST_F(Conveyor, AThrownLastItemStartsTheNextBatchAtOnceAndAParkedOneDoesNot) {
  Deliver({kPan, kCoin, kPan, kCoin});
  generator->FirstItemsInstantiate(3);
  engine::SceneObject& last = *generator->lastPrefabTransform;
  // Deactivated, an item waits at the origin, 4.1 units from the last spawn point: no batch.
  last.SetActive(false);
  Step();
  EXPECT_EQ(Riding().size(), 2u);

  // Places a batch by hand to get a fresh last item on the belt: the two still riding plus three
  // make five.
  generator->InstantiateItems();
  ASSERT_EQ(Riding().size(), 5u);
  engine::SceneObject& thrown = *generator->lastPrefabTransform;
  thrown.GetComponent<ItemController>()->ChangeState(ItemState::Default);
  // Twelve units from the last spawn point, beyond the nine needed. The distance counts even
  // though the item is no longer riding.
  thrown.transform().SetPosition({4.0f, 1.0f, -12.0f});
  Step();
  // The thrown item has left InMove, so four of the five remain and the new batch adds three.
  EXPECT_EQ(Riding().size(), 4u + 3u);
}

TEST_F(Conveyor, AKindThePoolCannotMakeIsSkippedWithoutABatchEveryStep) {
  engine::LogCapture log;
  Deliver({kFork, kFork, kFork, kFork, kFork});
  generator->FirstItemsInstantiate(10);
  EXPECT_TRUE(Riding().empty());
  // With no item placed there is nothing to measure from, so the steps below must not start
  // batches either.
  EXPECT_FALSE(generator->lastPrefabTransform);
  Step(10);
  EXPECT_TRUE(Riding().empty());

  // Mixed with kinds it can make, the belt goes on with those.
  Deliver({kPan, kFork, kCoin, kFork, kPan, kFork});
  // The earlier attempts moved the index on, and the count below relies on starting at entry 0.
  generator->lastItemIndex = 0;
  generator->InstantiateItems();
  const std::vector<ItemController*> riding = Riding();
  ASSERT_EQ(riding.size(), 2u);  // entries 0 and 2; entry 1 is skipped
  // The skipped entry uses up its spawn point: entry 0 stands at x = 10, x = 7 stays empty and
  // entry 2 gets x = 4.
  EXPECT_EQ(generator->lastPrefabTransform->transform().position().x, 4.0f);
  Step();
  EXPECT_EQ(Riding().size(), 2u);
}

TEST_F(Conveyor, AnEmptyDeliveryListLeavesTheBeltIdleAndSaysSoOnce) {
  engine::LogCapture log;
  Deliver({});
  generator->FirstItemsInstantiate(10);
  generator->InstantiateItems();
  Step(5);
  EXPECT_TRUE(Riding().empty());
  // The initial fill, the direct batch and five steps all met the empty list, yet they share a
  // single message.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("the level's delivery list is empty"), std::string::npos);
}

// The belt's end: a stripe loops back to the start, an item is deactivated, each by its own volume.
class BeltEnd : public ItemWorld {
 protected:
  BeltEnd() {
    world.Build([this] { Build(); });
  }

  void Build() {
    engine::SceneObject& spawn = world.CreateObject("StripeSpawn");
    spawn.transform().SetPosition({10.0f, 0.8f, 0.0f});
    stripes = &world.CreateObject("StripesEnd");
    stripes->transform().SetPosition({-10.0f, 0.8f, 0.0f});
    stripes->AddComponent<engine::BoxCollider>(engine::Vec3(0.6f, 1.0f, 3.0f)).SetIsTrigger(true);
    auto& endPoint = stripes->AddComponent<StripesEndPoint>();
    endPoint.currentLevelInfo = &levelInfo;
    endPoint.spawnPoint = &spawn;
    endPoint.allTimeObjectReference = &allTimeObjectReference;
    // Listed in order of arrival, with the stripe nearest the end first.
    for (float x : {-9.0f, 0.0f}) endPoint.stripesObjList.emplace_back(&Stripe(x));
    stripesEndPoint = &endPoint;
    items = &world.CreateObject("ItemsEnd");
    // Same place and size as the stripes' volume, so whatever arrives meets both and each has to
    // pick out its own kind.
    items->transform().SetPosition({-10.0f, 0.8f, 0.0f});
    items->AddComponent<engine::BoxCollider>(engine::Vec3(0.6f, 1.0f, 3.0f)).SetIsTrigger(true);
    items->AddComponent<EndPointScript>();
  }

  engine::SceneObject& Stripe(float x) {
    engine::SceneObject& stripe = world.CreateObject("Stripe");
    stripe.SetTag("Stripe");
    stripe.transform().SetPosition({x, 0.8f, 0.0f});
    stripe.AddComponent<engine::RigidBody>().SetIsKinematic(true);
    stripe.AddComponent<engine::BoxCollider>(engine::Vec3(0.5f, 0.04f, 2.0f));
    return stripe;
  }

  engine::SceneObject* stripes = nullptr;
  engine::SceneObject* items = nullptr;
  StripesEndPoint* stripesEndPoint = nullptr;
};

TEST_F(BeltEnd, StripesRideAtTheBeltSpeedAndTheArrivingOneGoesBackToTheStart) {
  engine::SceneObject* first = stripesEndPoint->stripesObjList[0].Get();
  engine::SceneObject* second = stripesEndPoint->stripesObjList[1].Get();
  Step();
  EXPECT_NEAR(second->transform().position().x, -0.04f, 1e-5f);  // 2 units per second
  int steps = 0;
  // The stripe starts at x = -9 and rides towards -x, so it can pass x = 5 only by being sent back
  // to the start.
  while (first->transform().position().x < 5.0f && steps < 100) {
    Step();
    ++steps;
  }
  EXPECT_LT(steps, 30);
  // The tolerance leaves room for one ridden step of 0.04 after the return.
  EXPECT_NEAR(first->transform().position().x, 10.0f, 0.05f);
  EXPECT_EQ(stripesEndPoint->stripesObjList[0].Get(), second);
  EXPECT_EQ(stripesEndPoint->stripesObjList[1].Get(), first);
  EXPECT_TRUE(first->activeSelf());  // the items' end lets stripes pass
  ASSERT_FALSE(trace.OfKind("sound").empty());
  EXPECT_EQ(trace.OfKind("sound")[0].fields["type"], "Conveyor");
}

TEST_F(BeltEnd, AnItemReachingTheEndLeavesTheBeltAndTheStripesEndIgnoresIt) {
  ItemController& item = Item(kPan, ItemState::InMove, {-9.0f, 1.0f, 0.0f});
  const engine::SceneObject* first = stripesEndPoint->stripesObjList[0].Get();
  // Forty steps cover 1.6 units, enough to carry the item from -9 past the end at -10. The second
  // stripe, starting at 0, does not get there.
  Step(40);
  EXPECT_FALSE(item.sceneObject().activeSelf());
  EXPECT_EQ(item.currentState, ItemState::InWait);
  EXPECT_EQ(item.transform().position(), engine::Vec3(0.0f));
  // The list has two entries, so a second rotation caused by the item would have put this stripe
  // back in front.
  EXPECT_EQ(stripesEndPoint->stripesObjList[1].Get(), first);  // only the stripe moved the list
}

}  // namespace
}  // namespace game
