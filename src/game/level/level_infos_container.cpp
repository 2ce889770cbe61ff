// Level generation: difficulty steps with caps, the recipe draws and the recipe's item kinds.
#include "game/level/level_infos_container.h"

#include <vector>

#include "engine/core/random.h"
#include "game/level/metal_items_container.h"

namespace game {
namespace {

// Turns a level number into a LevelInfo. The number becomes a difficulty step, the step raises
// four values towards their caps, and the remaining numbers are copied from the settings. The
// recipe is drawn before the item kinds, because the kinds are looked up for the metals it
// contains. The draws go through drawRange, so the same level number can give another recipe on
// the next call.
constexpr int kMaxRecipeLines = 4;
constexpr int kTenthsToShare = 10;
// Four lines at this minimum take 8 of the 10 tenths, so even the longest recipe can be filled.
constexpr int kMinTenthsPerLine = 2;

int SharedRange(int a, int b) { return engine::Random::Range(a, b); }

}  // namespace

LevelInfosContainer::LevelInfosContainer() : drawRange(SharedRange) {}

std::shared_ptr<const LevelInfo> LevelInfosContainer::GenerateLevel(int level) {
  const LevelSettings& s = levelSettings;
  const LevelBaseSettings& b = levelBaseSettings;
  // A step length of 0 would divide by zero; the data loader rejects it, code-built settings stay flat.
  const int step = s.increaseEachLevel > 0 ? level / s.increaseEachLevel : 0;

  auto info = std::make_shared<LevelInfo>();
  info->index = level;
  info->name = b.name;
  info->conveyorSpeed =
      CalculateValueWithIncreaser(b.baseConveyorSpeed, b.maxConveyorSpeed, s.conveyorSpeedIncreaser, step);
  info->maxWeight = CalculateValueWithIncreaser(b.baseWeight, b.maximumWeight, s.weightIncreaser, step);
  info->weightRange = s.weightAllowableRange;
  info->pourForOneSecond = CalculateValueWithIncreaser(b.basePourSpeed, b.maximumPourSpeed, s.pourIncrease, step);
  info->hummerShotSpeed =
      CalculateValueWithIncreaser(b.baseHummerShotSpeed, b.maximumHummerShotSpeed, s.hummerShotIncrease, step);
  info->metalRatio = GenerateMetalRatio();
  info->itemsInfo = GenerateItemsForMetal(info->metalRatio);
  info->pourMinimalPerfectZone = b.pourMinimalPerfectZone;
  info->pourMaximalPerfectZone = b.pourMaximalPerfectZone;
  info->hummerShotMinimalPerfectZone = b.hummerShotMinimalPerfectZone;
  info->hummerShotMaximumPerfectZone = b.hummerShotMaximalPerfectZone;

  // The pointer is replaced and the old description is left untouched, so a holder of an earlier
  // level keeps its values.
  levelInfo = info;
  return info;
}

// Not a look-up: each call draws a new recipe and replaces levelInfo, even for an index generated
// before.
std::shared_ptr<const LevelInfo> LevelInfosContainer::GetLevelByIndex(int index) { return GenerateLevel(index); }

// Grows linearly with the step and is then bounded: base 10, increaser 2 and step 3 give 16, which
// a cap of 15 cuts to 15.
float LevelInfosContainer::CalculateValueWithIncreaser(float baseValue, float maxValue, float valueIncreaser,
                                                       int levelIncreaser) {
  const float value = static_cast<float>(levelIncreaser) * valueIncreaser + baseValue;
  // The lower bound is tested first, so a cap below the base wins whenever the value grows.
  if (value < baseValue) return baseValue;
  if (value > maxValue) return maxValue;
  return value;
}

MetalRatio LevelInfosContainer::GenerateMetalRatio() const {
  MetalRatio recipe;
  const int count = drawRange(1, kMaxRecipeLines + 1);
  std::vector<MetalType> pool(kAllMetalTypes.begin(), kAllMetalTypes.end());
  int remaining = kTenthsToShare;
  for (int linesLeft = count; linesLeft >= 1; --linesLeft) {
    const int index = drawRange(0, static_cast<int>(pool.size()));
    // The upper bound is the even share of what is left, which keeps at least 2 tenths for each
    // later line. With 3 lines the first draws 2 or 3; after a 3, 7 remain and the second again
    // draws 2 or 3; the last takes the remaining 5 or 4, so the sum is always 10.
    const int tenths = linesLeft == 1 ? remaining : drawRange(kMinTenthsPerLine, remaining / linesLeft + 1);
    recipe.metalRatios.push_back({pool[index], static_cast<float>(tenths * 10)});
    // Taking the drawn metal out of the pool keeps it from appearing on two lines, and the next
    // index draw uses the smaller pool size.
    pool.erase(pool.begin() + index);
    remaining -= tenths;
  }
  return recipe;
}

std::vector<ItemWithMetal> LevelInfosContainer::GenerateItemsForMetal(const MetalRatio& metalRatio) const {
  std::vector<ItemWithMetal> kinds;
  // Without a catalogue the level is still generated, with a recipe but no item kinds.
  if (metalItemsController == nullptr) return kinds;
  for (const OneMetalRatio& line : metalRatio.metalRatios) {
    for (const MetalItemPrefabInfo* entry : metalItemsController->GetItems(line.metalType)) {
      kinds.push_back({entry->metalType, entry->itemType});
    }
  }
  return kinds;
}

}  // namespace game
