// Names of the metals.
#include "game/shared/metal_type.h"

#include "engine/core/enum_names.h"

namespace game {
namespace {

// Converts metals to names and back through one table, whose names must follow the enumerator
// values: Copper first for 0, Wolfram last for 8.
constexpr engine::EnumNames<MetalType, kAllMetalTypes.size()> kNames{
    {"Copper", "Gold", "Silver", "Cobalt", "Lithium", "Zinc", "Titanium", "Platinum", "Wolfram"}};

}  // namespace

std::string_view MetalTypeName(MetalType type) { return kNames.Name(type); }

std::optional<MetalType> MetalTypeFromName(std::string_view name) { return kNames.FromName(name); }

}  // namespace game
