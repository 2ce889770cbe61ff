// Names of the metals.
#include "game/shared/metal_type.h"

namespace game {
namespace {

// Indexed by value.
constexpr std::array<std::string_view, kAllMetalTypes.size()> kNames = {
    "Copper", "Gold", "Silver", "Cobalt", "Lithium", "Zinc", "Titanium", "Platinum", "Wolfram"};

}  // namespace

std::string_view MetalTypeName(MetalType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : "Unknown";
}

std::optional<MetalType> MetalTypeFromName(std::string_view name) {
  for (MetalType type : kAllMetalTypes) {
    if (MetalTypeName(type) == name) return type;
  }
  return std::nullopt;
}

}  // namespace game
