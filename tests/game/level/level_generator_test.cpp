// Tests of the delivery list: per-kind counts by integer division, recipe metals only, the shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "game/level/level_generator.h"

namespace game {
namespace {

// Feeds hand-built levels to GenerateItems and checks how many of each kind come back and in what
// order. For each recipe metal, oneMetalItemsCount is divided by the number of the level's kinds
// of that metal, and each kind is delivered that many times. The whole list is then ordered by one
// key drawn per element, and the result is both returned and kept in generatedItemsList. Tests
// that leave the count alone rely on its default of 20.
constexpr ItemWithMetal kZincCoin{MetalType::Zinc, ItemType::Coin};
constexpr ItemWithMetal kZincStone{MetalType::Zinc, ItemType::Stone};
constexpr ItemWithMetal kCopperHummer{MetalType::Copper, ItemType::Hummer};
constexpr ItemWithMetal kCopperPan{MetalType::Copper, ItemType::Pan};
constexpr ItemWithMetal kCopperFork{MetalType::Copper, ItemType::Fork};
constexpr ItemWithMetal kGoldMedal{MetalType::Gold, ItemType::Medal};

// Only the recipe and the kinds are filled in; the other LevelInfo fields keep their defaults.
LevelInfo Level(std::vector<OneMetalRatio> recipe, std::vector<ItemWithMetal> kinds) {
  LevelInfo info;
  info.metalRatio.metalRatios = std::move(recipe);
  info.itemsInfo = std::move(kinds);
  return info;
}

long CountOf(const std::vector<ItemWithMetal>& items, const ItemWithMetal& kind) {
  return std::count(items.begin(), items.end(), kind);
}

TEST(LevelGenerator, EachRecipeMetalSplitsItsCountOverItsKinds) {
  struct Case {
    const char* name;
    int oneMetalItemsCount;
    int copperKinds;
    // The expected quotient: 20 / 3 gives 6, so 18 items are delivered and 2 are dropped, while 2
    // / 3 gives 0 and an empty list.
    long perCopperKind;
  };
  const Case cases[] = {
      {"three kinds lose the remainder", 20, 3, 6},
      {"two kinds share evenly", 20, 2, 10},
      {"one kind takes everything", 20, 1, 20},
      {"more kinds than items deliver none", 2, 3, 0},
  };
  const std::vector<ItemWithMetal> copper = {kCopperHummer, kCopperPan, kCopperFork};
  for (const Case& c : cases) {
    LevelGenerator generator;
    generator.oneMetalItemsCount = c.oneMetalItemsCount;
    const std::vector<ItemWithMetal> kinds(copper.begin(), copper.begin() + c.copperKinds);
    const auto items = generator.GenerateItems(Level({{MetalType::Copper, 100.0f}}, kinds));
    // The total is checked as well as each kind, so an item of a kind outside the level would be
    // noticed.
    EXPECT_EQ(items.size(), static_cast<std::size_t>(c.perCopperKind * c.copperKinds)) << c.name;
    for (const ItemWithMetal& kind : kinds) EXPECT_EQ(CountOf(items, kind), c.perCopperKind) << c.name;
  }
}

TEST(LevelGenerator, WorkedExampleDeliversThirtyEightItemsWhateverTheShares) {
  LevelGenerator generator;
  const auto items = generator.GenerateItems(Level({{MetalType::Zinc, 40.0f}, {MetalType::Copper, 60.0f}},
                                                   {kZincCoin, kZincStone, kCopperHummer, kCopperPan, kCopperFork}));
  // Zinc gives 20 / 2 = 10 for each of two kinds, copper 20 / 3 = 6 for each of three: 20 + 18 =
  // 38. The 40 and 60 percent shares play no part.
  EXPECT_EQ(items.size(), 38u);
  EXPECT_EQ(CountOf(items, kZincCoin), 10);
  EXPECT_EQ(CountOf(items, kZincStone), 10);
  EXPECT_EQ(CountOf(items, kCopperHummer), 6);
  EXPECT_EQ(CountOf(items, kCopperPan), 6);
  EXPECT_EQ(CountOf(items, kCopperFork), 6);
  EXPECT_EQ(generator.generatedItemsList, items);
}

TEST(LevelGenerator, OnlyRecipeMetalsWithKindsAreDelivered) {
  LevelGenerator generator;
  // Gold has a kind but no recipe line; Wolfram has a line but no kind.
  const auto items =
      generator.GenerateItems(Level({{MetalType::Wolfram, 50.0f}, {MetalType::Zinc, 50.0f}}, {kGoldMedal, kZincCoin}));
  // Only one kind is left, so all elements are equal and the shuffle cannot affect this
  // comparison.
  EXPECT_EQ(items, std::vector<ItemWithMetal>(20, kZincCoin));
  EXPECT_TRUE(generator.GenerateItems(Level({}, {kZincCoin})).empty());
}

TEST(LevelGenerator, ShuffleOrdersItemsByTheirFreshKeysStably) {
  LevelGenerator generator;
  // Two items per metal keep the list at four elements, matching the four scripted keys below.
  generator.oneMetalItemsCount = 2;
  // Unshuffled: coin, coin, pan, pan. Keys put the pans first, coins after, ties in list order.
  auto keys = std::make_shared<std::vector<engine::Guid>>(std::vector<engine::Guid>{{9, 0}, {9, 0}, {1, 5}, {1, 2}});
  // The counter is shared with the lambda, so the test can still read the number of draws after
  // the function is stored in the generator.
  auto next = std::make_shared<std::size_t>(0);
  generator.drawKey = [keys, next] { return (*keys)[(*next)++]; };

  const auto items =
      generator.GenerateItems(Level({{MetalType::Zinc, 50.0f}, {MetalType::Copper, 50.0f}}, {kZincCoin, kCopperPan}));

  EXPECT_EQ(*next, 4u) << "one key per element";
  EXPECT_EQ(items, (std::vector<ItemWithMetal>{kCopperPan, kCopperPan, kZincCoin, kZincCoin}));
}

TEST(LevelGenerator, RandomShuffleMixesTheKindsAndEachCallDrawsANewOrder) {
  // A fixed seed makes the two orders repeatable, so the inequality below does not depend on
  // chance from run to run.
  engine::Random::Seed(99);
  LevelGenerator generator;
  const LevelInfo level = Level({{MetalType::Zinc, 50.0f}, {MetalType::Copper, 50.0f}}, {kZincCoin, kCopperPan});
  const auto first = generator.GenerateItems(level);
  const auto second = generator.GenerateItems(level);

  ASSERT_EQ(first.size(), 40u);
  EXPECT_EQ(CountOf(first, kZincCoin), 20);
  EXPECT_NE(first, second);
  // Unshuffled, all zinc would come first; a shuffle leaves copper within the first half.
  EXPECT_GT(CountOf(std::vector<ItemWithMetal>(first.begin(), first.begin() + 20), kCopperPan), 0);
  // The member holds the latest list only; the first call's result survives just in the returned
  // copy.
  EXPECT_EQ(generator.generatedItemsList, second);
}

}  // namespace
}  // namespace game
