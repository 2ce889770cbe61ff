// PoolController: creates the level's scrap items in batches per kind and hands out parked ones.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"
#include "game/shared/item_with_metal.h"

namespace engine {
class SceneObject;
}

namespace game {

class CurrentLevelInfo;
class CurrentPlayerScore;
class ItemController;
class MetalItemsContainer;

// The object template of a catalogue template name ("CopperHummer"), or an empty one when the
// content has no template of that name.
using ItemTemplateResolver = std::function<engine::ObjectTemplate(const std::string& templateName)>;

// Owns every item it creates (children of poolTransform) until the level scene goes; never
// destroys one. Items in InWait are free; items left in Default are never handed out again.
class PoolController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // poolSize items of every kind of the current level, in itemsInfo order.
  void CreatePool();
  // The oldest free item of the kind, after one more batch of it if none was free; still inactive
  // and in InWait. None only when the kind cannot be made (logged).
  ItemController* GetItemController(const ItemWithMetal& itemWithMetal);

  const MetalItemsContainer* metalItemsContainer = nullptr;
  CurrentLevelInfo* currentLevelInfo = nullptr;
  int poolSize = 5;
  engine::Ref<engine::SceneObject> poolTransform;            // this object when unset
  std::vector<engine::Ref<ItemController>> itemControllers;  // creation order
  CurrentPlayerScore* currentPlayerScore = nullptr;
  ItemTemplateResolver templates;

 private:
  // One batch of poolSize inactive items of the kind at poolTransform.
  void InstantiateObjectsOfType(const ItemWithMetal& itemWithMetal);
  // Index of the first free item of the kind, or -1.
  int FindItem(const ItemWithMetal& itemWithMetal) const;
  engine::SceneObject& PoolParent() const;
};

}  // namespace game
