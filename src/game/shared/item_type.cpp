// Names of the item shapes.
#include "game/shared/item_type.h"

namespace game {
namespace {

// Indexed by value.
constexpr std::array<std::string_view, kAllItemTypes.size()> kNames = {"Hummer", "Medal", "Handsaw", "Pan",   "Coin",
                                                                       "Mace",   "Gold",  "Fork",    "Spork", "Stone"};

}  // namespace

std::string_view ItemTypeName(ItemType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : "Unknown";
}

std::optional<ItemType> ItemTypeFromName(std::string_view name) {
  for (ItemType type : kAllItemTypes) {
    if (ItemTypeName(type) == name) return type;
  }
  return std::nullopt;
}

}  // namespace game
