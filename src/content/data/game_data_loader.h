// Loads and validates the data folder (levels.toml, items.toml, metal_colors.toml) into GameData.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/data/data_source.h"
#include "content/data/game_data.h"

namespace content {

struct GameDataLoadResult {
  std::optional<GameData> data;     // set only when every file loaded without a problem
  std::vector<std::string> errors;  // one line per problem, "<file>:<line>: field '<name>': ..."
};

inline constexpr const char* kLevelsFileName = "levels.toml";
inline constexpr const char* kItemsFileName = "items.toml";
inline constexpr const char* kMetalColorsFileName = "metal_colors.toml";

// Reads every file of `source` and reports all problems found, not only the first. File names in
// messages are as the source names them (DataSource::NameOf). Never throws.
GameDataLoadResult LoadGameData(const DataSource& source);

}  // namespace content
