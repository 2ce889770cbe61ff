// Tests of the level records: construction defaults, item kind equality, names and catalogue look-ups.
#include <gtest/gtest.h>

#include <unordered_set>

#include "game/level/level_base_settings.h"
#include "game/level/level_settings.h"
#include "game/level/metal_items_container.h"
#include "game/shared/item_with_metal.h"
#include "game/shared/level_info.h"

namespace game {
namespace {

// Pins the values that other level code can lean on when it fills only part of a record, then
// checks how item kinds compare, how enum names map back to their values and how the catalogue is
// searched. The record tests need only a fresh object. The catalogue tests share a fixture whose
// list order matters, since they compare addresses inside that list. Here the four perfect-zone
// bounds are the only numbers that start above zero, so a level that sets none of them is still
// judged by 75 to 90 and 40 to 60.
TEST(LevelInfo, FreshRecordHasTheDefaultPerfectZonesAndZeroElsewhere) {
  const LevelInfo info;
  EXPECT_EQ(info.index, 0);
  EXPECT_TRUE(info.name.empty());
  EXPECT_TRUE(info.itemsInfo.empty());
  EXPECT_TRUE(info.metalRatio.MetalRatios().empty());
  EXPECT_EQ(info.maxWeight, 0.0f);
  EXPECT_EQ(info.weightRange, 0.0f);
  EXPECT_EQ(info.conveyorSpeed, 0.0f);
  EXPECT_EQ(info.pourForOneSecond, 0.0f);
  EXPECT_EQ(info.hummerShotSpeed, 0.0f);
  EXPECT_EQ(info.pourMinimalPerfectZone, 75.0f);
  EXPECT_EQ(info.pourMaximalPerfectZone, 90.0f);
  EXPECT_EQ(info.hummerShotMinimalPerfectZone, 40.0f);
  EXPECT_EQ(info.hummerShotMaximumPerfectZone, 60.0f);
}

// The expected defaults are whole numbers that a float holds exactly, so plain equality is enough
// and any change of tuning shows up here.
TEST(LevelSettings, FreshRecordsHoldTheTuningDefaults) {
  const LevelSettings settings;
  EXPECT_EQ(settings.increaseEachLevel, 0);
  EXPECT_EQ(settings.weightAllowableRange, 3.0f);
  EXPECT_EQ(settings.weightIncreaser, 0.0f);

  const LevelBaseSettings base;
  EXPECT_EQ(base.name, "FirstLevel");
  EXPECT_EQ(base.baseWeight, 10.0f);
  EXPECT_EQ(base.maximumWeight, 17.0f);
  EXPECT_EQ(base.baseConveyorSpeed, 3.0f);
  EXPECT_EQ(base.maxConveyorSpeed, 0.0f);
  EXPECT_EQ(base.basePourSpeed, 20.0f);
  EXPECT_EQ(base.maximumPourSpeed, 50.0f);
  EXPECT_EQ(base.baseHummerShotSpeed, 0.0f);
  EXPECT_EQ(base.maximumHummerShotSpeed, 5.0f);
  EXPECT_EQ(base.hummerShotMaximalPerfectZone, 60.0f);
}

TEST(MetalRatio, PropertyGivesTheListItselfNotACopy) {
  MetalRatio recipe;
  recipe.MetalRatios().push_back({MetalType::Zinc, 40.0f});
  ASSERT_EQ(recipe.metalRatios.size(), 1u);
  // Comparing addresses proves that the accessor refers to the field, so edits made through it
  // change the record itself.
  EXPECT_EQ(&recipe.MetalRatios(), &recipe.metalRatios);
}

// Equality must look at both fields: the zinc pan differs from the copper pan only in metal, the
// coin only in shape.
TEST(ItemWithMetal, KindsCompareAndHashByValue) {
  const ItemWithMetal copperPan{MetalType::Copper, ItemType::Pan};
  const ItemWithMetal sameCopperPan{MetalType::Copper, ItemType::Pan};
  const ItemWithMetal zincPan{MetalType::Zinc, ItemType::Pan};
  const ItemWithMetal copperCoin{MetalType::Copper, ItemType::Coin};
  EXPECT_EQ(copperPan, sameCopperPan);
  EXPECT_NE(copperPan, zincPan);
  EXPECT_NE(copperPan, copperCoin);

  // The set relies on the hash and the equality of the kind together. Two kinds with the same hash
  // still stay separate entries, so the size check fails only if equality merges different kinds
  // or the hash splits equal ones.
  std::unordered_set<ItemWithMetal> kinds;
  for (MetalType metal : kAllMetalTypes) {
    for (ItemType shape : kAllItemTypes) kinds.insert({metal, shape});
  }
  // The loops have already inserted this kind, so a separate object with the same values must
  // leave the size at metals times shapes.
  kinds.insert(sameCopperPan);
  EXPECT_EQ(kinds.size(), kAllMetalTypes.size() * kAllItemTypes.size());
  EXPECT_TRUE(kinds.contains(copperPan));
}

// Both lists must hold the enumerators in the order of their values, starting at 0 without gaps,
// so that a position in the list equals the enum value. Moving an enumerator without its list
// entry breaks this.
TEST(LevelEnums, NamesRoundTripWithTheDeclaredValues) {
  EXPECT_EQ(static_cast<int>(MetalType::Wolfram), 8);
  EXPECT_EQ(static_cast<int>(ItemType::Stone), 9);
  for (std::size_t i = 0; i < kAllMetalTypes.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(kAllMetalTypes[i]), i);
    // The look-up by name returns an optional, and an empty one is unequal to any metal, so a name
    // that is not recognised fails here too.
    EXPECT_EQ(MetalTypeFromName(MetalTypeName(kAllMetalTypes[i])), kAllMetalTypes[i]);
  }
  for (std::size_t i = 0; i < kAllItemTypes.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(kAllItemTypes[i]), i);
    EXPECT_EQ(ItemTypeFromName(ItemTypeName(kAllItemTypes[i])), kAllItemTypes[i]);
  }
  EXPECT_EQ(MetalTypeName(MetalType::Gold), "Gold");
  EXPECT_EQ(ItemTypeName(ItemType::Hummer), "Hummer");
  EXPECT_EQ(MetalTypeFromName("copper"), std::nullopt);  // case matters
  // The recognised spelling is the enumerator's own, Hummer, so the ordinary English word finds
  // nothing.
  EXPECT_EQ(ItemTypeFromName("Hammer"), std::nullopt);
  // A value outside the enumerators must still yield a printable name.
  EXPECT_EQ(MetalTypeName(static_cast<MetalType>(42)), "Unknown");
}

// Holds a small catalogue in which the copper pan appears twice, with weights 2 and 9, so that a
// test can tell the first match from a later one.
class MetalItemsContainerTest : public ::testing::Test {
 protected:
  MetalItemsContainerTest() {
    catalogue.metalItemPrefabInfos = {
        {MetalType::Copper, ItemType::Pan, 2.0f, "CopperPan"},
        {MetalType::Zinc, ItemType::Coin, 0.2f, "ZincCoin"},
        {MetalType::Copper, ItemType::Coin, 0.3f, "CopperCoin"},
        {MetalType::Copper, ItemType::Pan, 9.0f, "SecondCopperPan"},
    };
  }
  MetalItemsContainer catalogue;
};

TEST_F(MetalItemsContainerTest, GetItemTakesTheFirstMatchOrNone) {
  const MetalItemPrefabInfo* pan = catalogue.GetItem(MetalType::Copper, ItemType::Pan);
  ASSERT_NE(pan, nullptr);
  // The result points into the catalogue instead of at a copy, so it stays valid only while the
  // vector is not reallocated.
  EXPECT_EQ(pan, &catalogue.metalItemPrefabInfos[0]);
  // Zinc and pans both occur in the catalogue, but not in one record, so matching on a single
  // field would wrongly find something.
  EXPECT_EQ(catalogue.GetItem(MetalType::Zinc, ItemType::Pan), nullptr);
  EXPECT_EQ(catalogue.GetItem(MetalType::Wolfram, ItemType::Coin), nullptr);
}

TEST_F(MetalItemsContainerTest, GetItemsListsTheCatalogueRecordsOfAMetalInOrder) {
  // Copper sits at positions 0, 2 and 3. The list must skip the zinc coin at 1 and keep the
  // duplicate pan, because only the single look-up stops at the first match.
  const auto copper = catalogue.GetItems(MetalType::Copper);
  ASSERT_EQ(copper.size(), 3u);
  EXPECT_EQ(copper[0], &catalogue.metalItemPrefabInfos[0]);
  EXPECT_EQ(copper[1], &catalogue.metalItemPrefabInfos[2]);
  EXPECT_EQ(copper[2], &catalogue.metalItemPrefabInfos[3]);
  EXPECT_TRUE(catalogue.GetItems(MetalType::Gold).empty());
}

}  // namespace
}  // namespace game
