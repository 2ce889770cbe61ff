// The cleaner, the current level's recipe look-up and the level registry.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "game/flow/flow_fixture.h"
#include "game/shared/current_level_info.h"
#include "game/shared/current_single_scripts_container.h"
#include "game/shared/so_cleaner.h"

namespace game::testing {
namespace {

// Checks the cleaner, the recipe look-up and the registry of single scripts in memory, without any
// scene files. The two asset stubs differ only in implementing ICleanSO, which is what the cleaner
// selects by, and the counter shows how often an asset was cleaned. The registry test needs a
// world, because its slots are filled by components as they are created and empty again once their
// object is destroyed.
class CountingAsset : public SharedDataAsset, public ICleanSO {
 public:
  void Clean() override { ++cleans; }
  int cleans = 0;
};

class PlainAsset : public SharedDataAsset {};

TEST(SoCleaner, CollectsOnlyCleanableEntriesOncePerListingHoweverOftenRefreshed) {
  CountingAsset score;
  CountingAsset other;
  PlainAsset registry;
  SoCleaner cleaner;
  // The null entry and the non-cleanable asset are skipped, while the duplicate is kept: five
  // entries give three cleaners, and a second refresh does not make them six.
  cleaner.sharedDataAssets = {&score, nullptr, &registry, &other, &score};
  cleaner.RefreshAllCleaners();
  cleaner.RefreshAllCleaners();
  ASSERT_EQ(cleaner.scriptableCleanObjects.size(), 3u);
  EXPECT_EQ(cleaner.scriptableCleanObjects[0], &score);
  EXPECT_EQ(cleaner.scriptableCleanObjects[1], &other);
  EXPECT_EQ(cleaner.scriptableCleanObjects[2], &score);

  cleaner.ClearAllSo();
  EXPECT_EQ(score.cleans, 2);
  EXPECT_EQ(other.cleans, 1);
}

TEST(SoCleaner, ClearingAnEmptyListDoesNothing) {
  SoCleaner cleaner;
  cleaner.RefreshAllCleaners();
  cleaner.ClearAllSo();
  EXPECT_TRUE(cleaner.scriptableCleanObjects.empty());
}

TEST(CurrentLevelInfo, RecipeShareIsTheFirstLineOfTheMetalOrZero) {
  CurrentLevelInfo current;
  EXPECT_EQ(current.GetPercentageOfMetalInRecipe(MetalType::Gold), 0.0f);  // no level yet
  auto level = std::make_shared<LevelInfo>();
  // Gold is listed twice to show that shares are not summed: the look-up returns 30, not 50.
  level->metalRatio.metalRatios = {{MetalType::Gold, 30.0f}, {MetalType::Zinc, 50.0f}, {MetalType::Gold, 20.0f}};
  current.LevelInfo = level;
  EXPECT_EQ(current.GetPercentageOfMetalInRecipe(MetalType::Gold), 30.0f);
  EXPECT_EQ(current.GetPercentageOfMetalInRecipe(MetalType::Zinc), 50.0f);
  EXPECT_EQ(current.GetPercentageOfMetalInRecipe(MetalType::Copper), 0.0f);
}

TEST(CurrentSingleScriptsContainer, TheLastToRegisterWinsAndADestroyedOneLeavesItsSlotEmpty) {
  engine::World world;
  std::vector<std::string> journal;
  CurrentSingleScriptsContainer registry;
  auto& first = world.CreateObject("First").AddComponent<StandInStageController>(journal, "first", registry);
  EXPECT_EQ(registry.LevelManager.Get(), &first);
  auto& second = world.CreateObject("Second").AddComponent<StandInStageController>(journal, "second", registry);
  EXPECT_EQ(registry.LevelManager.Get(), &second);

  // The frame has to run before the slot is checked, and the slot does not fall back to the first
  // controller, which is still alive.
  world.Destroy(second.sceneObject());
  world.RunFrame(engine::kFixedStepMicros);
  EXPECT_FALSE(registry.LevelManager);

  registry.LevelManager = &first;
  registry.ClearAllReferences();
  EXPECT_FALSE(registry.LevelManager);
}

}  // namespace
}  // namespace game::testing
