// Level preview for designers: generates a range of levels and prints each as one JSON line.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/data/game_data.h"
#include "game/shared/item_with_metal.h"
#include "game/shared/level_info.h"

namespace content {

struct LevelRange {
  int first = 1;
  int last = 1;
};

struct LevelRangeParse {
  std::optional<LevelRange> range;
  std::string error;  // set when range is not
};

// "A-B" with 1 <= A <= B, or a single level "A".
LevelRangeParse ParseLevelRange(std::string_view text);

// Every LevelInfo field by its name in declaration order (metals and shapes by name), then the
// delivery list as a count per item kind in itemsInfo order.
nlohmann::ordered_json LevelPreviewJson(const game::LevelInfo& info, const std::vector<game::ItemWithMetal>& delivery);

// Generates levels range.first to range.last from `data`, as the game does at each level start, and
// writes one JSON object per line; stops early when `out` fails.
void WriteLevelPreview(std::ostream& out, const GameData& data, LevelRange range);

}  // namespace content
