// Delivery list: per-kind counts by integer division, then a shuffle by random 128-bit keys.
#include "game/level/level_generator.h"

#include <algorithm>
#include <utility>

namespace game {

// Builds the delivery list in two passes: the first appends a block of equal items for each item
// kind of each recipe line, the second sorts the whole list by random keys. Both passes work on
// generatedItemsList, so it has to be cleared before the first block goes in. A recipe line
// contributes only its metal; its share is not read here.
LevelGenerator::LevelGenerator() : drawKey(engine::Random::NewGuid) {}

std::vector<ItemWithMetal> LevelGenerator::GenerateItems(const LevelInfo& levelInfo) {
  ClearItemsList();
  for (const OneMetalRatio& line : levelInfo.metalRatio.metalRatios) {
    GenerateSomeMetal(line, levelInfo.itemsInfo);
  }

  std::vector<std::pair<engine::Guid, ItemWithMetal>> keyed;
  keyed.reserve(generatedItemsList.size());
  // Each key is drawn once and stored beside its item, because the comparison must give the same
  // answer for the same pair throughout the sort.
  for (const ItemWithMetal& item : generatedItemsList) keyed.emplace_back(drawKey(), item);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& left, const auto& right) { return left.first < right.first; });

  std::vector<ItemWithMetal> shuffled;
  shuffled.reserve(keyed.size());
  for (const auto& [key, item] : keyed) shuffled.push_back(item);
  generatedItemsList = std::move(shuffled);
  return generatedItemsList;
}

void LevelGenerator::GenerateSomeMetal(const OneMetalRatio& metalRatio,
                                       const std::vector<ItemWithMetal>& itemsWithMetal) {
  std::vector<ItemWithMetal> kinds;
  for (const ItemWithMetal& item : itemsWithMetal) {
    if (item.metalType == metalRatio.metalType) kinds.push_back(item);
  }
  if (kinds.empty()) return;
  // With 20 items and 3 kinds each kind gets 6, so the metal delivers 18; with more kinds than
  // items each gets 0. The check above keeps the divisor from being 0.
  const int perKind = oneMetalItemsCount / static_cast<int>(kinds.size());
  for (const ItemWithMetal& kind : kinds) {
    const std::vector<ItemWithMetal> items = GenerateSomeMetalItems(kind, perKind);
    generatedItemsList.insert(generatedItemsList.end(), items.begin(), items.end());
  }
}

std::vector<ItemWithMetal> LevelGenerator::GenerateSomeMetalItems(const ItemWithMetal& item, int count) {
  // A negative count would turn into a huge size when cast, so it is raised to 0 first.
  return std::vector<ItemWithMetal>(static_cast<std::size_t>(std::max(count, 0)), item);
}

void LevelGenerator::ClearItemsList() { generatedItemsList.clear(); }

}  // namespace game
