// The item catalogue: every scrap item kind the game knows, with its weight and object template.
#pragma once

#include <string>
#include <vector>

#include "game/shared/item_type.h"
#include "game/shared/metal_type.h"

namespace game {

struct MetalItemPrefabInfo {
  MetalType metalType = MetalType::Copper;
  ItemType itemType = ItemType::Hummer;
  float kilograms = 0.0f;  // weight of one item of this kind
  std::string prefab;      // name of the object template the pool instantiates
};

class MetalItemsContainer {
 public:
  std::vector<MetalItemPrefabInfo> metalItemPrefabInfos;  // authored order

  // The first entry with both the metal and the shape; nullptr when there is none.
  const MetalItemPrefabInfo* GetItem(MetalType metalType, ItemType itemType) const;
  // Every entry of the metal in catalogue order, pointing at the catalogue's own records.
  std::vector<const MetalItemPrefabInfo*> GetItems(MetalType metalType) const;
};

}  // namespace game
