// Level preview: range parsing, the JSON shape of a level, and the generation loop.
#include "content/data/level_preview.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <ostream>
#include <string>

#include "game/level/level_generator.h"
#include "game/level/level_infos_container.h"

namespace content {
namespace {

// Floats print by their shortest text (0.15, not 0.15000000596046448).
double Clean(float value) { return std::stod(fmt::format("{}", value)); }

// Succeeds only when the whole text is one int: ptr must reach the end, so "12x" and "3 " fail
// although from_chars reads their digits. A number too large for int comes back with an error code
// and is rejected as well. A minus sign passes here, and ParseLevelRange turns negative values
// away by range.
std::optional<int> ParseLevelNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string RangeError(std::string_view text, std::string_view problem) {
  return fmt::format("level range '{}': {}; write A-B with 1 <= A <= B, such as 1-30", text, problem);
}

}  // namespace

// Stops at the first failed check, so the message names one problem. "7" has no dash and becomes 7
// to 7; "5-" leaves B empty, which is not a whole number; "-3-5" splits at its second dash, so A
// is -3 and fails the check against 1.
LevelRangeParse ParseLevelRange(std::string_view text) {
  const std::size_t dash = text.find('-', 1);  // a leading '-' belongs to a negative A
  const std::string_view firstText = text.substr(0, dash);
  const std::string_view lastText = dash == std::string_view::npos ? firstText : text.substr(dash + 1);

  const std::optional<int> first = ParseLevelNumber(firstText);
  if (!first) return {std::nullopt, RangeError(text, "A is not a whole number")};
  const std::optional<int> last = ParseLevelNumber(lastText);
  if (!last) return {std::nullopt, RangeError(text, "B is not a whole number")};
  if (*first < 1) return {std::nullopt, RangeError(text, "levels count from 1")};
  // B needs no check of its own against 1: A is at least 1 by now and B may not be below A.
  if (*last < *first) return {std::nullopt, RangeError(text, "B is below A")};
  return {LevelRange{*first, *last}, ""};
}

// Fields appear in the output in the order they are assigned below, because ordered_json keeps
// insertion order; moving an assignment changes the printed line.
nlohmann::ordered_json LevelPreviewJson(const game::LevelInfo& info, const std::vector<game::ItemWithMetal>& delivery) {
  nlohmann::ordered_json kinds = nlohmann::ordered_json::array();
  for (const game::ItemWithMetal& kind : info.itemsInfo) {
    kinds.push_back(
        {{"metalType", game::MetalTypeName(kind.metalType)}, {"itemType", game::ItemTypeName(kind.itemType)}});
  }
  nlohmann::ordered_json recipe = nlohmann::ordered_json::array();
  for (const game::OneMetalRatio& line : info.metalRatio.metalRatios) {
    recipe.push_back({{"metalType", game::MetalTypeName(line.metalType)}, {"metalRatio", Clean(line.metalRatio)}});
  }
  nlohmann::ordered_json counts = nlohmann::ordered_json::array();
  // Walks itemsInfo rather than the delivery, so a kind that was never delivered still shows with
  // a count of 0. A delivered item that matches no kind adds to generatedItemsCount alone.
  for (const game::ItemWithMetal& kind : info.itemsInfo) {
    const auto count = std::count(delivery.begin(), delivery.end(), kind);
    counts.push_back({{"metalType", game::MetalTypeName(kind.metalType)},
                      {"itemType", game::ItemTypeName(kind.itemType)},
                      {"count", count}});
  }

  nlohmann::ordered_json level;
  level["index"] = info.index;
  level["name"] = info.name;
  level["itemsInfo"] = std::move(kinds);
  level["metalRatio"] = std::move(recipe);
  level["maxWeight"] = Clean(info.maxWeight);
  level["weightRange"] = Clean(info.weightRange);
  level["conveyorSpeed"] = Clean(info.conveyorSpeed);
  level["pourForOneSecond"] = Clean(info.pourForOneSecond);
  level["hummerShotSpeed"] = Clean(info.hummerShotSpeed);
  level["pourMinimalPerfectZone"] = Clean(info.pourMinimalPerfectZone);
  level["pourMaximalPerfectZone"] = Clean(info.pourMaximalPerfectZone);
  level["hummerShotMinimalPerfectZone"] = Clean(info.hummerShotMinimalPerfectZone);
  level["hummerShotMaximumPerfectZone"] = Clean(info.hummerShotMaximumPerfectZone);
  level["generatedItems"] = std::move(counts);
  level["generatedItemsCount"] = delivery.size();
  return level;
}

// Expects range.first <= range.last, as ParseLevelRange ensures, since the loop stops on reaching
// last exactly. The container borrows the item catalogue from `data` by pointer, so `data` has to
// stay alive for the whole call.
void WriteLevelPreview(std::ostream& out, const GameData& data, LevelRange range) {
  game::LevelInfosContainer levels;
  levels.levelSettings = data.levelSettings;
  levels.levelBaseSettings = data.levelBaseSettings;
  levels.metalItemsController = &data.metalItems;
  game::LevelGenerator generator;
  generator.oneMetalItemsCount = data.oneMetalItemsCount;

  for (int level = range.first;; ++level) {
    const auto info = levels.GenerateLevel(level);
    // dump() without an indent prints no line breaks, which keeps each level on one line. The
    // stream is tested after the write, so one level is generated even when `out` had already
    // failed.
    out << LevelPreviewJson(*info, generator.GenerateItems(*info)).dump() << '\n';
    // Not `level <= last`: last may be the largest int. A failed stream ends it too: nobody reads.
    if (level == range.last || !out) break;
  }
}

}  // namespace content
