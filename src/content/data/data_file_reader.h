// Reads one data file whole, refusing anything but an ordinary file of a sensible size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace content {

// Far above any authored data file, and small enough that a wrong file costs nothing to refuse.
inline constexpr std::uintmax_t kMaxDataFileBytes = 1024 * 1024;

// The file's text; none, with one message naming `name` added to `errors`, when it is missing, a
// folder, a FIFO, a device or a socket (links are followed), larger than kMaxDataFileBytes, or
// cannot be read. A FIFO or a device is never opened, so it cannot block or stream for ever.
std::optional<std::string> ReadDataFile(const std::filesystem::path& path, const std::string& name,
                                        std::vector<std::string>& errors);

}  // namespace content
