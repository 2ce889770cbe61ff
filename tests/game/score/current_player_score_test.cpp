// The basket's totals, shares and fullness, the three perfect-zone tests, the stars and the resets.
#include "game/score/current_player_score.h"

#include <gmock/gmock.h>

#include <memory>

#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "game/flow/flow_fixture.h"
#include "game/items/item_controller.h"
#include "game/level/metal_items_container.h"
#include "game/shared/all_time_object_reference.h"
#include "game/shared/current_level_info.h"
#include "game/shared/current_single_scripts_container.h"
#include "game/ui/balance_bar_image.h"
#include "game/ui/game_ui_controller.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class CurrentPlayerScoreTest : public ::testing::Test {
 protected:
  CurrentPlayerScoreTest() {
    // The weights are chosen for easy sums: a gold coin and a zinc pan make exactly 10 kg, the
    // fixture's target, with shares of 40 and 60.
    catalogue.metalItemPrefabInfos = {{MetalType::Gold, ItemType::Coin, 4.0f, "GoldCoin"},
                                      {MetalType::Gold, ItemType::Medal, 1.0f, "GoldMedal"},
                                      {MetalType::Zinc, ItemType::Pan, 6.0f, "ZincPan"},
                                      {MetalType::Silver, ItemType::Spork, 2.5f, "SilverSpork"}};
    score.currentLevelInfo = &currentLevelInfo;
    score.currentSingleScriptsContainer = &registry;
    score.allTimeObjectReference = &allTime;
    SetLevel({{MetalType::Gold, 50.0f}, {MetalType::Zinc, 50.0f}}, 10.0f, 10.0f);
    world.CreateObject("LevelManager").AddComponent<testing::StandInStageController>(journal, "stage", registry);
  }

  // The pour and shot zones are not set here, so each level made this way has the record's default
  // bounds.
  void SetLevel(std::vector<OneMetalRatio> recipe, float maxWeight, float weightRange) {
    auto level = std::make_shared<LevelInfo>();
    level->metalRatio.metalRatios = std::move(recipe);
    level->maxWeight = maxWeight;
    level->weightRange = weightRange;
    currentLevelInfo.LevelInfo = level;
  }

  // An active item whose weight comes from the catalogue, as the pool makes them.
  ItemController& Item(MetalType metal, ItemType shape) {
    // The kind, catalogue and score are set inside the callback, while the object is being built,
    // so the item has them when it goes into use.
    engine::SceneObject& object = world.Instantiate([&](engine::SceneObject& root) {
      auto& item = root.AddComponent<ItemController>();
      item.itemWithMetal = {metal, shape};
      item.metalItemsContainer = &catalogue;
      item.playerScore = &score;
    });
    return *object.GetComponent<ItemController>();
  }
  ItemController& GoldCoin() { return Item(MetalType::Gold, ItemType::Coin); }
  ItemController& ZincPan() { return Item(MetalType::Zinc, ItemType::Pan); }

  engine::World world;
  MetalItemsContainer catalogue;
  CurrentLevelInfo currentLevelInfo;
  CurrentSingleScriptsContainer registry;
  AllTimeObjectReference allTime;
  CurrentPlayerScore score;
  std::vector<std::string> journal;
};

TEST_F(CurrentPlayerScoreTest, TotalsSharesCountsAndFullnessFollowTheBasket) {
  ItemController& coin = GoldCoin();
  ItemController& medal = Item(MetalType::Gold, ItemType::Medal);
  ItemController& pan = ZincPan();
  ItemController& spork = Item(MetalType::Silver, ItemType::Spork);
  for (ItemController* item : {&coin, &medal, &pan, &spork}) score.AddToBasket(*item);
  // A second coin is a separate object of the same kind, so it counts again, unlike the same coin
  // added twice.
  score.AddToBasket(GoldCoin());

  // The sum is 4 + 1 + 6 + 2.5 + 4 = 17.5 kg, of which 9 kg is gold.
  EXPECT_FLOAT_EQ(score.GetTotalMetalWeight(), 17.5f);
  EXPECT_FLOAT_EQ(score.GetPercentageOfMetalItems(MetalType::Gold), 100.0f / 17.5f * 9.0f);
  EXPECT_FLOAT_EQ(score.GetPercentageOfMetalItems(MetalType::Zinc), 100.0f / 17.5f * 6.0f);
  EXPECT_EQ(score.GetPercentageOfMetalItems(MetalType::Copper), 0.0f);
  EXPECT_EQ(score.GetCountItemsByTypes({MetalType::Gold, ItemType::Coin}), 2);
  EXPECT_EQ(score.GetCountItemsByTypes({MetalType::Zinc, ItemType::Coin}), 0);
  EXPECT_EQ(score.GetCountItemsByMetalType(MetalType::Gold), 3);
  EXPECT_FLOAT_EQ(score.PercentBasketFullness(), 175.0f);  // overfilled: nothing limits it

  score.RemoveFromBasket(pan);
  EXPECT_FLOAT_EQ(score.GetTotalMetalWeight(), 11.5f);
  // The removed pan was the only zinc, so its share falls to exactly 0, and the others are now
  // measured against 11.5 kg.
  EXPECT_EQ(score.GetPercentageOfMetalItems(MetalType::Zinc), 0.0f);
}

TEST_F(CurrentPlayerScoreTest, AnEmptyBasketWeighsNothingAndFailsTheWeightTest) {
  EXPECT_EQ(score.GetTotalMetalWeight(), 0.0f);
  // Shares are fractions of the total weight, so the empty basket needs a plain 0 instead of the
  // result of a division by zero.
  EXPECT_EQ(score.GetPercentageOfMetalItems(MetalType::Gold), 0.0f);
  EXPECT_EQ(score.PercentBasketFullness(), 0.0f);
  EXPECT_FALSE(score.FirstStage_IsOnPerfectZone());
}

// Adding reports only when the basket is full afterwards, and removing only when it is below the
// target afterwards. The report follows the state and not a change of it, so repeated calls repeat
// it.
TEST_F(CurrentPlayerScoreTest, TheStageControllerHearsFullAtTheTargetWeightAndNotFullBelowIt) {
  ItemController& coin = GoldCoin();
  ItemController& pan = ZincPan();
  score.AddToBasket(coin);  // 4 of 10 kg: nothing
  score.AddToBasket(pan);   // exactly 10 kg counts as full
  // The duplicate is not listed twice, but the call still checks the weight and reports full
  // again.
  score.AddToBasket(pan);   // already listed: still full
  EXPECT_EQ(score.itemControllers.size(), 2u);
  ItemController& medal = Item(MetalType::Gold, ItemType::Medal);
  score.AddToBasket(medal);       // 11 kg: full
  score.RemoveFromBasket(medal);  // back to exactly 10 kg: still full, so nothing
  // Only the 6 kg pan is left, so this is the first removal that reports a basket below its
  // target.
  score.RemoveFromBasket(coin);
  score.RemoveFromBasket(coin);  // not listed: still below the target
  ItemController& spare = GoldCoin();
  // Removing an item that is not in the basket changes nothing, yet the state is still reported.
  score.RemoveFromBasket(spare);
  score.AddToBasket(coin);
  EXPECT_THAT(journal,
              ElementsAre("stage BasketIsFull", "stage BasketIsFull", "stage BasketIsFull", "stage BasketIsNotFull",
                          "stage BasketIsNotFull", "stage BasketIsNotFull", "stage BasketIsFull"));
}

TEST_F(CurrentPlayerScoreTest, ItemsThatSumToTheTargetFillTheBasketDespiteFloatRounding) {
  // The fork's record has to be in the catalogue before the forks are made, since their weight
  // comes from there.
  catalogue.metalItemPrefabInfos.push_back({MetalType::Copper, ItemType::Fork, 0.3f, "CopperFork"});
  SetLevel({{MetalType::Copper, 100.0f}}, 2.4f, 3.0f);
  std::vector<ItemController*> forks;
  for (int i = 0; i < 8; ++i) forks.push_back(&Item(MetalType::Copper, ItemType::Fork));
  for (ItemController* fork : forks) score.AddToBasket(*fork);
  // This guards the test itself: if the float sum reached 2.4, the rounding case would no longer
  // be covered.
  ASSERT_LT(score.GetTotalMetalWeight(), 2.4f);  // eight times 0.3 in floats: 2.3999999
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.back(), "stage BasketIsFull");
  // Seven forks weigh 2.1 kg and must not count as full, so the allowance for rounding has to stay
  // well below one fork.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "stage BasketIsFull"), 1);
}

// A metal passes when its share of the basket differs from its recipe share by no more than the
// level's range, with the limit included, and every recipe metal has to pass.
TEST_F(CurrentPlayerScoreTest, TheWeightTestPassesOnBothEdgesOfEveryRecipeShare) {
  struct Case {
    const char* basket;
    std::vector<std::pair<MetalType, ItemType>> items;
    bool perfect;
  };
  const std::pair coin{MetalType::Gold, ItemType::Coin};
  const std::pair medal{MetalType::Gold, ItemType::Medal};
  const std::pair pan{MetalType::Zinc, ItemType::Pan};
  // Gold coin 4 kg, gold medal 1 kg, zinc pan 6 kg; recipe gold 50, zinc 50, within 10 points.
  const std::vector<Case> cases = {
      {"gold 40, zinc 60: both on an edge", {coin, pan}, true},
      {"gold 50, zinc 50", {coin, medal, medal, pan}, true},
      {"gold 25, zinc 75", {coin, pan, pan}, false},
      {"gold only", {coin}, false},
  };
  for (const Case& test : cases) {
    // Each case needs an empty basket, or the items of the previous one would shift the shares.
    score.Clean();
    for (const auto& [metal, shape] : test.items) score.AddToBasket(Item(metal, shape));
    EXPECT_EQ(score.FirstStage_IsOnPerfectZone(), test.perfect) << test.basket;
  }
}

TEST_F(CurrentPlayerScoreTest, AMetalOutsideTheRecipeCountsOnlyByLoweringTheOthersShares) {
  // A range of 0 leaves no room, so the coin and the pan have to match 40 and 60 exactly.
  SetLevel({{MetalType::Gold, 40.0f}, {MetalType::Zinc, 60.0f}}, 10.0f, 0.0f);
  score.AddToBasket(GoldCoin());
  score.AddToBasket(ZincPan());
  EXPECT_TRUE(score.FirstStage_IsOnPerfectZone());
  score.AddToBasket(Item(MetalType::Silver, ItemType::Spork));
  // Silver is not checked itself, but with 2.5 kg more in the basket gold falls to 4 / 12.5 = 32
  // percent and zinc to 48, both outside the range.
  EXPECT_FALSE(score.FirstStage_IsOnPerfectZone());
}

TEST_F(CurrentPlayerScoreTest, PourAndShotZonesIncludeTheirEdges) {
  struct Case {
    float value;
    bool perfect;
  };
  // Default pour zone 75 to 90 with the fixed allowance of 7 on either side.
  for (const Case& pour :
       {Case{67.9f, false}, Case{68.0f, true}, Case{80.0f, true}, Case{97.0f, true}, Case{97.1f, false}}) {
    score.ContainerPourPercentage = pour.value;
    // The allowance widens the zone to 75 - 7 = 68 and 90 + 7 = 97, and both of these values still
    // pass.
    EXPECT_EQ(score.FillContainer_IsOnPerfectZone(), pour.perfect) << "pour " << pour.value;
  }
  // Default shot zone 40 to 60, no allowance.
  for (const Case& shot : {Case{39.0f, false}, Case{40.0f, true}, Case{60.0f, true}, Case{60.1f, false}}) {
    // The shot is passed as an argument, while the pour is read from the score's own field.
    EXPECT_EQ(score.HummerShot_IsOnPerfectZone(shot.value), shot.perfect) << "shot " << shot.value;
  }
}

TEST_F(CurrentPlayerScoreTest, EachGoalSetsItsFlagAndAddsAStarThatShowsInProgress) {
  engine::TraceCapture trace;
  EXPECT_EQ(score.Progress(), 0);
  score.InreaseStartsCount(PerfectGoalType::Weight);
  EXPECT_TRUE(score.IsPerfectWeight);
  // Progress is a whole percentage rounded down: one star of three gives 33, two give 66 and not
  // 67, and three give the full 100.
  EXPECT_EQ(score.Progress(), 33);
  score.InreaseStartsCount(PerfectGoalType::Pour);
  EXPECT_TRUE(score.IsPerfectPour);
  EXPECT_EQ(score.Progress(), 66);
  score.InreaseStartsCount(PerfectGoalType::Shot);
  EXPECT_TRUE(score.IsPerfectShot);
  EXPECT_EQ(score.StarsCount, 3);
  EXPECT_EQ(score.Progress(), 100);
  // Each star also leaves a trace event, and the last one must name the goal that earned it.
  const auto stars = trace.OfKind("star");
  ASSERT_EQ(stars.size(), 3u);
  EXPECT_EQ(stars[2].fields.dump(), R"({"goal":"Shot"})");
}

TEST_F(CurrentPlayerScoreTest, DisabledBasketItemsVanishButKeepTheirShares) {
  ItemController& coin = GoldCoin();
  ItemController& pan = ZincPan();
  // State and position are moved away from their defaults first, so that the reset done by
  // disabling can be seen.
  coin.ChangeState(ItemState::OnTheBasket);
  pan.ChangeState(ItemState::OnTheBasket);
  pan.transform().SetPosition({3.0f, 1.0f, 2.0f});
  score.AddToBasket(coin);
  score.AddToBasket(pan);

  score.DisableAllItemsInBusket();
  for (ItemController* item : {&coin, &pan}) {
    EXPECT_FALSE(item->sceneObject().activeSelf());
    EXPECT_EQ(item->currentState, ItemState::Default);
    EXPECT_EQ(item->transform().position(), engine::Vec3(0.0f));
  }
  // The items are switched off but stay listed, so the shares still answer 40 and 60 for whatever
  // asks after the items have vanished.
  EXPECT_FLOAT_EQ(score.GetPercentageOfMetalItems(MetalType::Gold), 40.0f);
  EXPECT_FLOAT_EQ(score.GetPercentageOfMetalItems(MetalType::Zinc), 60.0f);
}

TEST_F(CurrentPlayerScoreTest, CleanEmptiesTheBasketAndClearsTheLevelsAchievements) {
  score.AddToBasket(GoldCoin());
  score.InreaseStartsCount(PerfectGoalType::Weight);
  score.InreaseStartsCount(PerfectGoalType::Pour);
  score.InreaseStartsCount(PerfectGoalType::Shot);
  // The percentages get values other than zero, so the checks after cleaning prove a reset and not
  // a starting value.
  score.PercentageMelted = 100.0f;
  score.ContainerPourPercentage = 85.0f;

  score.Clean();
  EXPECT_TRUE(score.itemControllers.empty());
  EXPECT_FALSE(score.IsPerfectWeight || score.IsPerfectPour || score.IsPerfectShot);
  EXPECT_EQ(score.StarsCount, 0);
  EXPECT_EQ(score.PercentageMelted, 0.0f);
  EXPECT_EQ(score.ContainerPourPercentage, 0.0f);
  // Cleaning clears the level's results only; the links to the shared objects must survive for the
  // next level.
  EXPECT_EQ(score.currentLevelInfo, &currentLevelInfo);
}

TEST_F(CurrentPlayerScoreTest, OnlyAChangeOfTheBasketRedrawsTheBalanceBar) {
  // Builds the smallest interface a redraw needs: the controller, its balance bars and one gold
  // segment. The score and the controller share the same reference object, which is how a change
  // of the basket reaches the bars.
  engine::SceneObject& panel = world.Instantiate([&](engine::SceneObject& root) {
    auto& bars = root.AddComponent<GameUIController>();
    bars.currentPlayerScore = &score;
    engine::SceneObject& segmentObject = world.CreateObject("Gold", &root);
    auto& segment = segmentObject.AddComponent<BalanceBarImage>();
    segment.metalType = MetalType::Gold;
    segment.layoutElement = &segmentObject.AddComponent<engine::LayoutElement>();
    bars.balanceBarImagesList.emplace_back(&segment);
    auto& ui = root.AddComponent<UiController>();
    ui.allTimeObjectReference = &allTime;
    ui.metalRatioProgress = &bars;
  });
  engine::LayoutElement& goldWidth = *panel.children().front()->GetComponent<engine::LayoutElement>();
  ItemController& coin = GoldCoin();
  score.AddToBasket(coin);
  // Gold is the only metal in the basket, so its segment takes the full width of 1.
  EXPECT_FLOAT_EQ(goldWidth.flexibleWidth, 1.0f);

  // A planted value works as a marker: gold's real share is still 1, so any redraw would overwrite
  // the 0.25.
  goldWidth.flexibleWidth = 0.25f;
  score.AddToBasket(coin);
  EXPECT_FLOAT_EQ(goldWidth.flexibleWidth, 0.25f);
  // This coin was never added, so the basket stays as it was and the marker must survive.
  score.RemoveFromBasket(GoldCoin());
  EXPECT_FLOAT_EQ(goldWidth.flexibleWidth, 0.25f);
  score.AddToBasket(ZincPan());
  // With the pan the basket really changes, and the redraw gives gold 4 of 10 kg, a width of 0.4.
  EXPECT_FLOAT_EQ(goldWidth.flexibleWidth, 0.4f);
}

}  // namespace
}  // namespace game
