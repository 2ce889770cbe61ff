// Names of the metals.
#include "game/level/metal_type.h"

namespace game {

// Converts metals to names and back with the switch as the single table, so the two directions
// cannot disagree.
std::string_view MetalTypeName(MetalType type) {
  switch (type) {
    case MetalType::Copper: return "Copper";
    case MetalType::Gold: return "Gold";
    case MetalType::Silver: return "Silver";
    case MetalType::Cobalt: return "Cobalt";
    case MetalType::Lithium: return "Lithium";
    case MetalType::Zinc: return "Zinc";
    case MetalType::Titanium: return "Titanium";
    case MetalType::Platinum: return "Platinum";
    case MetalType::Wolfram: return "Wolfram";
  }
  return "Unknown";
}

std::optional<MetalType> MetalTypeFromName(std::string_view name) {
  // A metal has to be in kAllMetalTypes to be found by name. The comparison is exact, so "gold"
  // does not match "Gold".
  for (MetalType type : kAllMetalTypes) {
    if (MetalTypeName(type) == name) return type;
  }
  return std::nullopt;
}

}  // namespace game
