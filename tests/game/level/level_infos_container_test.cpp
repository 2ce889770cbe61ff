// Tests of level generation: difficulty steps and caps, the recipe draws and the recipe's item kinds.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

#include "engine/core/random.h"
#include "game/level/level_infos_container.h"
#include "game/level/metal_items_container.h"

namespace game {
namespace {

// Answers the generator's integer draws from a script and records the ranges it asked for.
struct ScriptedDraws {
  // One recorded request for a draw. The upper bound b is exclusive: the line count is asked for
  // as 1 to 5 and gives at most four lines. Defaulted equality lets tests compare whole lists of
  // requests.
  struct Range {
    int a;
    int b;
    bool operator==(const Range&) const = default;
  };
  // Used in order, one per request.
  std::vector<int> answers;
  std::vector<Range> asked;
};

// The script is held by shared pointer, so a test can still read the recorded requests after the
// function has been stored in the container.
LevelInfosContainer::RangeDraw Script(std::shared_ptr<ScriptedDraws> draws) {
  return [draws](int a, int b) {
    draws->asked.push_back({a, b});
    // The request was just recorded, so the size of the list less one is also the index of its
    // answer.
    const std::size_t next = draws->asked.size() - 1;
    // Once the script runs out, the lower bound is returned, which keeps the draw within the
    // requested range.
    return next < draws->answers.size() ? draws->answers[next] : a;
  };
}

// Settings of the worked example: 3 levels per step, 2 kg per step, defaults otherwise.
LevelInfosContainer ExampleContainer() {
  LevelInfosContainer levels;
  levels.levelSettings.increaseEachLevel = 3;
  levels.levelSettings.weightIncreaser = 2.0f;
  return levels;
}

TEST(LevelInfosContainer, TargetWeightGrowsPerStepUpToItsCap) {
  struct Case {
    int level;
    float weight;
  };
  // The weight is 10 + 2 * (level / 3) with integer division, capped at 17. Level 5 is in step 1
  // and gives 12, level 11 in step 3 gives 16, and level 12 would reach 18 but stops at the cap.
  const Case cases[] = {{1, 10.0f}, {2, 10.0f},  {3, 12.0f},  {5, 12.0f},  {6, 14.0f},
                        {7, 14.0f}, {11, 16.0f}, {12, 17.0f}, {13, 17.0f}, {1000, 17.0f}};
  LevelInfosContainer levels = ExampleContainer();
  for (const Case& c : cases) {
    EXPECT_EQ(levels.GenerateLevel(c.level)->maxWeight, c.weight) << "level " << c.level;
  }
}

TEST(LevelInfosContainer, EveryValueComesFromItsOwnSettingsAndCap) {
  LevelInfosContainer levels;
  LevelSettings& s = levels.levelSettings;
  // The values fill the struct in declaration order and all differ, so a setting applied to the
  // wrong quantity changes a result below.
  s = {4, 0.5f, 2.5f, 0.25f, 3.0f, 0.125f};
  LevelBaseSettings& b = levels.levelBaseSettings;
  b.name = "Foundry";
  b.maxConveyorSpeed = 5.0f;
  b.baseHummerShotSpeed = 0.5f;
  b.pourMinimalPerfectZone = 70.0f;
  b.pourMaximalPerfectZone = 95.0f;
  b.hummerShotMinimalPerfectZone = 35.0f;
  b.hummerShotMaximalPerfectZone = 65.0f;

  const auto step2 = levels.GenerateLevel(9);  // 9 / 4 = step 2
  EXPECT_EQ(step2->index, 9);
  EXPECT_EQ(step2->name, "Foundry");
  // Two steps are added to each base: weight 10 + 2 * 0.5 = 11, conveyor 3 + 2 * 0.25 = 3.5, pour
  // 20 + 2 * 3 = 26, shot speed 0.5 + 2 * 0.125 = 0.75. The weight range is copied without growth.
  EXPECT_EQ(step2->maxWeight, 11.0f);
  EXPECT_EQ(step2->weightRange, 2.5f);
  EXPECT_EQ(step2->conveyorSpeed, 3.5f);
  EXPECT_EQ(step2->pourForOneSecond, 26.0f);
  EXPECT_EQ(step2->hummerShotSpeed, 0.75f);
  EXPECT_EQ(step2->pourMinimalPerfectZone, 70.0f);
  EXPECT_EQ(step2->pourMaximalPerfectZone, 95.0f);
  EXPECT_EQ(step2->hummerShotMinimalPerfectZone, 35.0f);
  EXPECT_EQ(step2->hummerShotMaximumPerfectZone, 65.0f);

  // At 250000 steps each growing value is far past its cap, while weightRange has no growth and so
  // stays at 2.5.
  const auto capped = levels.GenerateLevel(1'000'000);
  EXPECT_EQ(capped->maxWeight, b.maximumWeight);
  EXPECT_EQ(capped->conveyorSpeed, b.maxConveyorSpeed);
  EXPECT_EQ(capped->pourForOneSecond, b.maximumPourSpeed);
  EXPECT_EQ(capped->hummerShotSpeed, b.maximumHummerShotSpeed);
  EXPECT_EQ(capped->weightRange, 2.5f);
}

TEST(LevelInfosContainer, LevelsBeforeTheFirstStepKeepTheBaseValues) {
  LevelInfosContainer levels = ExampleContainer();
  levels.levelSettings.conveyorSpeedIncreaser = 1.0f;
  // The cap has to be raised here, because its default of 0 would win over the base speed of 3.
  levels.levelBaseSettings.maxConveyorSpeed = 10.0f;
  EXPECT_EQ(levels.GenerateLevel(2)->conveyorSpeed, 3.0f);
  EXPECT_EQ(levels.GenerateLevel(3)->conveyorSpeed, 4.0f);  // the first step comes at increaseEachLevel
}

TEST(LevelInfosContainer, CapBelowBaseWinsAndNegativeGrowthStopsAtBase) {
  LevelInfosContainer levels = ExampleContainer();
  // The record default maxConveyorSpeed 0 lies below baseConveyorSpeed 3: the cap wins even at step 0.
  EXPECT_EQ(levels.GenerateLevel(1)->conveyorSpeed, 0.0f);
  levels.levelSettings.pourIncrease = -5.0f;
  // Ten steps of -5 would take the pour from 20 to -30; the result is held at the base.
  EXPECT_EQ(levels.GenerateLevel(30)->pourForOneSecond, 20.0f);
}

TEST(LevelInfosContainer, StepLengthOfZeroKeepsEveryLevelAtStepZero) {
  LevelInfosContainer levels;
  levels.levelSettings.weightIncreaser = 2.0f;
  // Makes sure the default really is 0, the case where dividing the level by the step length is
  // impossible and step 0 must be used.
  ASSERT_EQ(levels.levelSettings.increaseEachLevel, 0);
  EXPECT_EQ(levels.GenerateLevel(50)->maxWeight, 10.0f);
}

TEST(LevelInfosContainer, WorkedExampleRecipeAndItsKindsGroupedByRecipeLine) {
  MetalItemsContainer catalogue;
  catalogue.metalItemPrefabInfos = {
      {MetalType::Copper, ItemType::Hummer, 1.5f, "CopperHummer"},
      {MetalType::Zinc, ItemType::Coin, 0.2f, "ZincCoin"},
      {MetalType::Copper, ItemType::Pan, 2.0f, "CopperPan"},
      {MetalType::Gold, ItemType::Gold, 3.0f, "GoldGold"},
      {MetalType::Zinc, ItemType::Stone, 2.0f, "ZincStone"},
      {MetalType::Copper, ItemType::Fork, 0.4f, "CopperFork"},
  };
  LevelInfosContainer levels = ExampleContainer();
  levels.metalItemsController = &catalogue;
  auto draws = std::make_shared<ScriptedDraws>();
  draws->answers = {2, 5, 4, 0};  // two lines; Zinc, 4 tenths; Copper takes the rest
  levels.drawRange = Script(draws);

  const auto info = levels.GenerateLevel(7);

  // The order of requests is the line count, then a metal and a share for each line but the last,
  // which draws only its metal. With two lines the share limit is 10 / 2 = 5 tenths, asked for as
  // 2 to 6. The metal range shrinks from 9 to 8 once Zinc is taken.
  const std::vector<ScriptedDraws::Range> expectedRanges = {{1, 5}, {0, 9}, {2, 6}, {0, 8}};
  EXPECT_EQ(draws->asked, expectedRanges);
  const auto& recipe = info->metalRatio.MetalRatios();
  ASSERT_EQ(recipe.size(), 2u);
  EXPECT_EQ(recipe[0].metalType, MetalType::Zinc);
  EXPECT_EQ(recipe[0].metalRatio, 40.0f);
  EXPECT_EQ(recipe[1].metalType, MetalType::Copper);
  EXPECT_EQ(recipe[1].metalRatio, 60.0f);
  // Kinds follow the recipe's line order first and the catalogue's order within a metal, so zinc
  // comes before copper although the catalogue starts with a copper item. Gold is absent from the
  // recipe and is left out.
  const std::vector<ItemWithMetal> kinds = {{MetalType::Zinc, ItemType::Coin},
                                            {MetalType::Zinc, ItemType::Stone},
                                            {MetalType::Copper, ItemType::Hummer},
                                            {MetalType::Copper, ItemType::Pan},
                                            {MetalType::Copper, ItemType::Fork}};
  EXPECT_EQ(info->itemsInfo, kinds);
  EXPECT_EQ(info->maxWeight, 14.0f);
  // The container keeps the very object it returned, not a copy.
  EXPECT_EQ(levels.levelInfo, info);
}

TEST(LevelInfosContainer, FourLineRecipeDrawsMetalThenShareFromAShrinkingPool) {
  LevelInfosContainer levels = ExampleContainer();
  auto draws = std::make_shared<ScriptedDraws>();
  // Four lines, then metal 8 with 2 tenths, metal 0 with 2, metal 4 with 3, and metal 0 again for
  // the last line. That line takes what is left: 10 - 2 - 2 - 3 = 3 tenths, or 30 percent.
  draws->answers = {4, 8, 2, 0, 2, 4, 3, 0};
  levels.drawRange = Script(draws);

  const auto info = levels.GenerateLevel(1);

  // remaining / k: 10 / 4 = 2, 8 / 3 = 2, 6 / 2 = 3; the last line draws only its metal.
  const std::vector<ScriptedDraws::Range> expectedRanges = {{1, 5}, {0, 9}, {2, 3}, {0, 8},
                                                            {2, 3}, {0, 7}, {2, 4}, {0, 6}};
  EXPECT_EQ(draws->asked, expectedRanges);
  const auto& recipe = info->metalRatio.MetalRatios();
  ASSERT_EQ(recipe.size(), 4u);
  EXPECT_EQ(recipe[0].metalType, MetalType::Wolfram);
  EXPECT_EQ(recipe[1].metalType, MetalType::Copper);
  EXPECT_EQ(recipe[2].metalType, MetalType::Zinc);  // Wolfram and Copper are gone, so index 4 is Zinc
  EXPECT_EQ(recipe[3].metalType, MetalType::Gold);
  EXPECT_EQ(recipe[0].metalRatio + recipe[1].metalRatio + recipe[2].metalRatio + recipe[3].metalRatio, 100.0f);
  EXPECT_EQ(recipe[3].metalRatio, 30.0f);
  EXPECT_TRUE(info->itemsInfo.empty());  // no catalogue
}

TEST(LevelInfosContainer, RecipesOverManyDrawsKeepTheirInvariantsAndCoverEveryOutcome) {
  engine::Random::Seed(20240611);
  LevelInfosContainer levels = ExampleContainer();
  // These are all the splits the draw rule can reach. Every line but the last takes from 2 tenths
  // up to the remainder divided by the lines left. For three lines the first is 2 or 3; after 2
  // the second may be 2 to 4, after 3 only 2 or 3. The last line is therefore never the smallest.
  const std::set<std::vector<int>> possible = {{100},        {20, 80},     {30, 70},         {40, 60},
                                               {50, 50},     {20, 20, 60}, {20, 30, 50},     {20, 40, 40},
                                               {30, 20, 50}, {30, 30, 40}, {20, 20, 20, 40}, {20, 20, 30, 30}};
  std::set<std::vector<int>> seenShares;
  std::map<std::size_t, std::set<MetalType>> metalsByLine;

  for (int draw = 0; draw < 4000; ++draw) {
    const auto info = levels.GenerateLevel(1 + draw % 50);
    const auto& recipe = info->metalRatio.MetalRatios();
    ASSERT_GE(recipe.size(), 1u);
    ASSERT_LE(recipe.size(), 4u);
    std::vector<int> shares;
    std::set<MetalType> metals;
    for (std::size_t line = 0; line < recipe.size(); ++line) {
      shares.push_back(static_cast<int>(recipe[line].metalRatio));
      // Converting back and comparing proves that the share is a whole number, so the integer sum
      // below loses nothing.
      EXPECT_EQ(static_cast<float>(shares.back()), recipe[line].metalRatio);
      metals.insert(recipe[line].metalType);
      metalsByLine[line].insert(recipe[line].metalType);
    }
    EXPECT_EQ(metals.size(), recipe.size()) << "a metal repeats";
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), 100);
    EXPECT_TRUE(possible.contains(shares)) << "unexpected shares, first " << shares.front();
    seenShares.insert(shares);
  }
  // Equality works both ways: no split outside the list turned up, and each one in it was drawn at
  // least once.
  EXPECT_EQ(seenShares, possible);
  // Each line position must have received every metal at some point, so removing drawn metals from
  // the pool shuts none out of later lines.
  for (const auto& [line, metals] : metalsByLine) EXPECT_EQ(metals.size(), kAllMetalTypes.size()) << "line " << line;
}

TEST(LevelInfosContainer, SameLevelTwiceKeepsItsValuesButDrawsAFreshRecipe) {
  engine::Random::Seed(7);
  LevelInfosContainer levels = ExampleContainer();
  const auto first = levels.GenerateLevel(8);
  bool recipeChanged = false;
  // A fresh recipe can match the first by chance, so up to 20 tries are allowed and the loop ends
  // at the first difference.
  for (int attempt = 0; attempt < 20 && !recipeChanged; ++attempt) {
    const auto again = levels.GetLevelByIndex(8);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->maxWeight, first->maxWeight);
    EXPECT_EQ(again->conveyorSpeed, first->conveyorSpeed);
    const auto& a = first->metalRatio.MetalRatios();
    const auto& b = again->metalRatio.MetalRatios();
    // Sizes are compared first, then only the first line; a recipe has at least one line, so index
    // 0 exists.
    recipeChanged = a.size() != b.size() || a[0].metalType != b[0].metalType || a[0].metalRatio != b[0].metalRatio;
  }
  EXPECT_TRUE(recipeChanged);
}

}  // namespace
}  // namespace game
