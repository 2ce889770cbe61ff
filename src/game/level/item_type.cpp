// Names of the item shapes.
#include "game/level/item_type.h"

namespace game {

// Converts item shapes to names and back; the reverse search compares against ItemTypeName, so the
// switch holds the one table of names.
std::string_view ItemTypeName(ItemType type) {
  switch (type) {
    case ItemType::Hummer: return "Hummer";
    case ItemType::Medal: return "Medal";
    case ItemType::Handsaw: return "Handsaw";
    case ItemType::Pan: return "Pan";
    case ItemType::Coin: return "Coin";
    case ItemType::Mace: return "Mace";
    case ItemType::Gold: return "Gold";
    case ItemType::Fork: return "Fork";
    case ItemType::Spork: return "Spork";
    case ItemType::Stone: return "Stone";
  }
  // Reached by a value that matches no case, such as an integer cast to ItemType.
  return "Unknown";
}

std::optional<ItemType> ItemTypeFromName(std::string_view name) {
  for (ItemType type : kAllItemTypes) {
    // The match is exact and case-sensitive, so "hummer" finds nothing.
    if (ItemTypeName(type) == name) return type;
  }
  return std::nullopt;
}

}  // namespace game
