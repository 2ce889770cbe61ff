// Tests of the shipped data folder: it loads, and its values make a playable game that gets harder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "content/data/game_data_loader.h"
#include "data_fixture.h"
#include "game/level/level_infos_container.h"

namespace content {
namespace {

// Loads the shipped folder once for the whole suite and shares the result through data_, while
// every test gets its own levels_ built from it.
class ShippedData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    GameDataLoadResult result = LoadGameData(DataSource::Folder(testing::ShippedDataFolder()));
    // Each loader error becomes a failure of its own. If there is no data, data_ stays null and
    // the tests are skipped instead of dereferencing it.
    for (const std::string& error : result.errors) ADD_FAILURE() << error;
    if (result.data) data_ = new GameData(std::move(*result.data));
  }
  static void TearDownTestSuite() {
    delete data_;
    data_ = nullptr;
  }
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the bodies may use data_ without
    // checking it.
    if (data_ == nullptr) GTEST_SKIP() << "the shipped data did not load";
    levels_.levelSettings = data_->levelSettings;
    levels_.levelBaseSettings = data_->levelBaseSettings;
    // The settings above are copied, but this is a pointer into data_, which therefore has to
    // outlive levels_. It does, as TearDownTestSuite runs after the last test object is gone.
    levels_.metalItemsController = &data_->metalItems;
  }

  static GameData* data_;
  game::LevelInfosContainer levels_;
};

GameData* ShippedData::data_ = nullptr;

TEST_F(ShippedData, EveryMetalHasThreeToFiveShapesAColourAndNamedTemplates) {
  for (game::MetalType metal : game::kAllMetalTypes) {
    const auto shapes = data_->metalItems.GetItems(metal);
    EXPECT_GE(shapes.size(), 3u) << game::MetalTypeName(metal);
    EXPECT_LE(shapes.size(), 5u) << game::MetalTypeName(metal);
    for (const game::MetalItemPrefabInfo* shape : shapes) {
      // A template's name must be the metal's name followed by the shape's, such as CopperCoin.
      EXPECT_EQ(shape->prefab,
                std::string(game::MetalTypeName(metal)) + std::string(game::ItemTypeName(shape->itemType)));
    }
    const bool coloured = std::any_of(data_->metalColors.fusionColors.begin(), data_->metalColors.fusionColors.end(),
                                      [metal](const game::MetalColors& entry) { return entry.metalType == metal; });
    EXPECT_TRUE(coloured) << game::MetalTypeName(metal);
  }
}

TEST_F(ShippedData, EverythingMovesAtLevelOne) {
  const auto first = levels_.GenerateLevel(1);
  EXPECT_GT(first->conveyorSpeed, 0.0f);
  EXPECT_GT(first->hummerShotSpeed, 0.0f);
  EXPECT_GT(first->pourForOneSecond, 0.0f);
  EXPECT_GT(first->maxWeight, 0.0f);
}

TEST_F(ShippedData, DifficultyGrowsAtEveryStepForThirtyLevels) {
  const int stepLength = data_->levelSettings.increaseEachLevel;
  // Compares each step level with the one just before it; with a step of 3 that is 2 with 3, then
  // 5 with 6. The loader rejects a step below 1, which would keep this loop from ending.
  for (int level = stepLength; level <= 30; level += stepLength) {
    const auto before = levels_.GenerateLevel(level - 1);
    const auto after = levels_.GenerateLevel(level);
    // One growing value is enough, since others may already have reached their caps. The weight
    // may stand still but must not fall.
    const bool harder = after->maxWeight > before->maxWeight || after->conveyorSpeed > before->conveyorSpeed ||
                        after->pourForOneSecond > before->pourForOneSecond ||
                        after->hummerShotSpeed > before->hummerShotSpeed;
    EXPECT_TRUE(harder) << "level " << level << " is no harder than level " << level - 1;
    EXPECT_GE(after->maxWeight, before->maxWeight);
  }
  const auto first = levels_.GenerateLevel(1);
  const auto thirtieth = levels_.GenerateLevel(30);
  EXPECT_GT(thirtieth->maxWeight, first->maxWeight);
  EXPECT_GT(thirtieth->conveyorSpeed, first->conveyorSpeed);
  EXPECT_GT(thirtieth->pourForOneSecond, first->pourForOneSecond);
  EXPECT_GT(thirtieth->hummerShotSpeed, first->hummerShotSpeed);
}

// The weights, in 10 g units, that a player can gather from one pass of a metal's delivery list.
struct MetalSupply {
  std::vector<int> nearest;  // nearest[u]: the reachable weight closest to u
  int passWeight = 0;        // the whole pass less its two heaviest items, which may never come
};

MetalSupply Supply(const GameData& data, game::MetalType metal) {
  const auto shapes = data.metalItems.GetItems(metal);
  // Whole division, as a pass holds equally many of each shape: 20 items over 3 shapes count as 6
  // of each. The loader rejects a metal without items, so the divisor is not 0.
  const int perShape = data.oneMetalItemsCount / static_cast<int>(shapes.size());
  int total = 0;
  int heaviest = 0;
  for (const auto* shape : shapes) {
    // Rounded rather than cut off, because a decimal weight times 100 can land just below a whole
    // number. 1.5 kg becomes 150.
    const int units = static_cast<int>(std::lround(shape->kilograms * 100.0f));
    total += perShape * units;
    heaviest = std::max(heaviest, units);
  }
  std::vector<char> reachable(total + 1, 0);
  reachable[0] = 1;
  for (const auto* shape : shapes) {
    const int units = static_cast<int>(std::lround(shape->kilograms * 100.0f));
    for (int copy = 0; copy < perShape; ++copy) {
      // Runs downwards so that each copy is used at most once. Upwards, one 150 unit item would
      // mark 150 and then, from that mark, 300 as well.
      for (int w = total; w >= units; --w) reachable[w] = reachable[w] || reachable[w - units];
    }
  }
  MetalSupply supply;
  supply.passWeight = total - 2 * heaviest;
  supply.nearest.resize(total + 1);
  // Two sweeps find the nearest reachable weight, first from below and then from above. If 0, 150
  // and 300 can be reached, 100 starts with 0 and is moved to 150, which is only 50 away. On a
  // tie, such as 75, the lower weight stays. Both 0 and total are reachable, so each sweep starts
  // from a valid weight.
  int below = 0;
  for (int w = 0; w <= total; ++w) {
    if (reachable[w]) below = w;
    supply.nearest[w] = below;
  }
  int above = total;
  for (int w = total; w >= 0; --w) {
    if (reachable[w]) above = w;
    if (above - w < w - supply.nearest[w]) supply.nearest[w] = above;
  }
  return supply;
}

// Looks for a basket of at least `target` units whose shares all lie within the tolerance, aiming each
// metal at its share of a total from the target up to 30 % above it.
bool PerfectMixExists(const std::vector<std::pair<const MetalSupply*, int>>& recipe, int target, float tolerance) {
  for (int total = target; total <= target * 13 / 10; total += 5) {
    std::vector<int> weights;
    int sum = 0;
    for (const auto& [supply, share] : recipe) {
      // A large share can ask for more than the metal's whole pass weighs, so the aim is held to
      // the table's last index.
      const int aim = std::min<int>(static_cast<int>(supply->nearest.size()) - 1, total * share / 100);
      weights.push_back(supply->nearest[aim]);
      sum += weights.back();
    }
    // Going to the nearest reachable weights can pull the sum under the target, and such a basket
    // would not be full.
    if (sum < target) continue;
    bool perfect = true;
    for (std::size_t i = 0; i < recipe.size() && perfect; ++i) {
      // Shares are taken of the real sum, not of the total aimed at. With 300 and 750 units the
      // first share is 28.6 %, too far from 20 for a tolerance of 3.
      perfect = std::abs(100.0f * static_cast<float>(weights[i]) / static_cast<float>(sum) -
                         static_cast<float>(recipe[i].second)) <= tolerance;
    }
    if (perfect) return true;
  }
  return false;
}

TEST_F(ShippedData, EveryRecipeOfEveryLevelHasAReachablePerfectMix) {
  std::map<game::MetalType, MetalSupply> supplies;
  // Levels with equal weight collapse into one target, and the set's order makes rbegin the
  // heaviest.
  std::set<int> targets;
  for (int level = 1; level <= 100; ++level) {
    targets.insert(static_cast<int>(std::lround(levels_.GenerateLevel(level)->maxWeight * 100.0f)));
  }
  for (game::MetalType metal : game::kAllMetalTypes) {
    supplies[metal] = Supply(*data_, metal);
    EXPECT_GE(supplies[metal].passWeight, *targets.rbegin())
        << game::MetalTypeName(metal) << ": one pass of its items cannot fill a single-metal basket";
  }

  // Each list adds up to 100 and appears in one order only, because the assignment below tries the
  // metals in every position.
  const std::vector<std::vector<int>> shareSequences = {{100},        {20, 80},         {30, 70},        {40, 60},
                                                        {50, 50},     {20, 20, 60},     {20, 30, 50},    {20, 40, 40},
                                                        {30, 30, 40}, {20, 20, 20, 40}, {20, 20, 30, 30}};
  const float tolerance = data_->levelSettings.weightAllowableRange;
  int failures = 0;
  for (const std::vector<int>& shares : shareSequences) {
    // Every assignment of distinct metals to the shares.
    std::vector<int> metalIndex(shares.size());
    // A std::function because the lambda calls itself. It fills one line of the recipe per call,
    // and bit m of used marks metal m as taken. Four shares with nine metals give 9 x 8 x 7 x 6 =
    // 3024 recipes.
    std::function<void(std::size_t, unsigned)> assign = [&](std::size_t line, unsigned used) {
      if (line == shares.size()) {
        std::vector<std::pair<const MetalSupply*, int>> recipe;
        for (std::size_t i = 0; i < shares.size(); ++i) {
          // Every metal was entered into the map above, so this lookup adds nothing, and pointers
          // to a std::map's values stay valid.
          recipe.emplace_back(&supplies[game::kAllMetalTypes[metalIndex[i]]], shares[i]);
        }
        for (int target : targets) {
          // The count rises only when no mix is found. The first five failures are described, and
          // the check at the end reports the full number.
          if (!PerfectMixExists(recipe, target, tolerance) && ++failures <= 5) {
            ADD_FAILURE() << "no perfect mix for a " << shares.size() << "-metal recipe starting with "
                          << game::MetalTypeName(game::kAllMetalTypes[metalIndex[0]]) << " " << shares[0] << " at "
                          << target / 100.0 << " kg";
          }
        }
        return;
      }
      for (std::size_t m = 0; m < game::kAllMetalTypes.size(); ++m) {
        if (used & (1u << m)) continue;
        metalIndex[line] = static_cast<int>(m);
        assign(line + 1, used | (1u << m));
      }
    };
    assign(0, 0);
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace content
