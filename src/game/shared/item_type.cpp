// Names of the item shapes.
#include "game/shared/item_type.h"

#include "engine/core/enum_names.h"

namespace game {
namespace {

// Converts item shapes to names and back through one table, whose names must follow the enumerator
// values: Hummer first for 0, Stone last for 9.
constexpr engine::EnumNames<ItemType, kAllItemTypes.size()> kNames{
    {"Hummer", "Medal", "Handsaw", "Pan", "Coin", "Mace", "Gold", "Fork", "Spork", "Stone"}};

}  // namespace

std::string_view ItemTypeName(ItemType type) { return kNames.Name(type); }

std::optional<ItemType> ItemTypeFromName(std::string_view name) { return kNames.FromName(name); }

}  // namespace game
