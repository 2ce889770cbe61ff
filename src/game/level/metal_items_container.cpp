// Catalogue look-ups.
#include "game/level/metal_items_container.h"

namespace game {

// Searches the catalogue linearly by metal, with or without an item type, and hands out pointers
// to its records instead of copies.
const MetalItemPrefabInfo* MetalItemsContainer::GetItem(MetalType metalType, ItemType itemType) const {
  for (const MetalItemPrefabInfo& info : metalItemPrefabInfos) {
    if (info.metalType == metalType && info.itemType == itemType) return &info;
  }
  return nullptr;
}

std::vector<const MetalItemPrefabInfo*> MetalItemsContainer::GetItems(MetalType metalType) const {
  std::vector<const MetalItemPrefabInfo*> items;
  for (const MetalItemPrefabInfo& info : metalItemPrefabInfos) {
    // These pointers last only while metalItemPrefabInfos is not resized or reassigned.
    if (info.metalType == metalType) items.push_back(&info);
  }
  return items;
}

}  // namespace game
