// The data files of data/, compiled into the program: what runs when no --data folder is given.
#pragma once

#include <optional>
#include <string_view>

namespace content {

// The text of the built-in data file `name` (such as "levels.toml"); none when there is no such
// file. The text lives for the whole run.
std::optional<std::string_view> BuiltInDataFile(std::string_view name);

}  // namespace content
