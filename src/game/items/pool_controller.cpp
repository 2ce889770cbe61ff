// Creating item batches and handing out the oldest free item of a kind.
#include "game/items/pool_controller.h"

#include <fmt/format.h>

#include "engine/core/instantiate_with.h"
#include "engine/core/log.h"
#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "game/items/item_controller.h"
#include "game/level/metal_items_container.h"
#include "game/shared/current_level_info.h"

namespace game {

// Builds scrap items in batches and lends out parked ones. CreatePool makes a batch per listed
// kind, so the current level must be set before it runs; GetItemController takes the first match
// in InWait and makes another batch when there is none. Handing an item out does not change its
// state: the caller must move it out of InWait, or the next request for that kind returns the same
// item.
void PoolController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("metalItemsContainer", metalItemsContainer);
  check.Require("currentLevelInfo", currentLevelInfo);
  check.Require("templates", templates);
}

void PoolController::CreatePool() {
  if (currentLevelInfo == nullptr || !currentLevelInfo->LevelInfo) {
    engine::Log::Warning("the item pool has no current level to fill from; generate the level before CreatePool");
    return;
  }
  // A kind listed twice in itemsInfo gets two batches.
  for (const ItemWithMetal& kind : currentLevelInfo->LevelInfo->itemsInfo) InstantiateObjectsOfType(kind);
}

ItemController* PoolController::GetItemController(const ItemWithMetal& itemWithMetal) {
  int index = FindItem(itemWithMetal);
  if (index == -1) {
    InstantiateObjectsOfType(itemWithMetal);
    // The second search tells whether the batch worked. With poolSize 5 and a single kind whose
    // five items are all taken, the new ones fill indexes 5 to 9 and this returns 5; if nothing
    // could be made it stays -1.
    index = FindItem(itemWithMetal);
  }
  return index == -1 ? nullptr : itemControllers[static_cast<std::size_t>(index)].Get();
}

void PoolController::InstantiateObjectsOfType(const ItemWithMetal& itemWithMetal) {
  const std::string kind =
      fmt::format("{} {}", MetalTypeName(itemWithMetal.metalType), ItemTypeName(itemWithMetal.itemType));
  const MetalItemPrefabInfo* entry =
      metalItemsContainer ? metalItemsContainer->GetItem(itemWithMetal.metalType, itemWithMetal.itemType) : nullptr;
  // A size of zero or less ends here without a warning, even for a kind the catalogue lacks.
  if (poolSize <= 0) return;
  if (entry == nullptr) {
    engine::Log::Warning(fmt::format("the item pool cannot make {}: the item catalogue has no entry for it", kind));
    return;
  }
  const engine::ObjectTemplate objectTemplate = templates ? templates(entry->prefab) : engine::ObjectTemplate{};
  if (!objectTemplate) {
    engine::Log::Warning(
        fmt::format("the item pool cannot make {}: there is no object template named '{}'; "
                    "check the catalogue's template name",
                    kind, entry->prefab));
    return;
  }
  engine::SceneObject& parent = PoolParent();
  for (int i = 0; i < poolSize; ++i) {
    ItemController* item =
        engine::InstantiateWith<ItemController>(world(), objectTemplate, fmt::format("'{}'", entry->prefab),
                                                parent.transform().position(), engine::math::kIdentity, &parent);
    // Items made earlier in this batch stay in the list and remain usable.
    if (item == nullptr) return;
    item->sceneObject().SetActive(false);
    // Appending keeps creation order, which is what makes FindItem's first match the oldest free
    // item.
    itemControllers.emplace_back(item);
  }
}

int PoolController::FindItem(const ItemWithMetal& itemWithMetal) const {
  for (std::size_t i = 0; i < itemControllers.size(); ++i) {
    const ItemController* item = itemControllers[i].Get();
    if (item && item->itemWithMetal == itemWithMetal && item->IsOnState(ItemState::InWait)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

engine::SceneObject& PoolController::PoolParent() const { return poolTransform ? *poolTransform.Get() : sceneObject(); }

}  // namespace game
