// Delivery order, batches by spacing and the initial fill of the belt.
#include "game/items/conveyor_items_generator.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/items/item_controller.h"
#include "game/items/pool_controller.h"
#include "game/shared/current_level_info.h"

namespace game {

// Feeds the belt with pooled items in the order of the level's delivery list.
// FirstItemsInstantiate places a batch at the spawn points and a row beyond them; after that,
// FixedUpdate adds a batch whenever the last spawned item has moved far enough from
// lastPositionTransform. Both paths go through PlaceItem and share lastItemIndex, so the row and
// later batches continue one sequence.
void ConveyorItemsGenerator::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("currentLevelInfo", currentLevelInfo);
  check.Require("poolController", poolController);
  check.Require("lastPositionTransform", lastPositionTransform);
}

void ConveyorItemsGenerator::FixedUpdate() {
  if (IsNextItemFar()) InstantiateItems();
}

void ConveyorItemsGenerator::FirstItemsInstantiate(int count) {
  if (!CanDeliver()) return;
  InstantiateItems();
  const engine::Vec3 step = transforms[0]->transform().position() - transforms[1]->transform().position();
  // The batch above already used one item per spawn point: a count of 10 with 2 points leaves 8
  // for the row. A count below the number of points gives a negative value, and the loop does not
  // run.
  const int rowCount = count - static_cast<int>(transforms.size());
  engine::Vec3 position = lastPositionTransform->transform().position();
  for (int i = 0; i < rowCount; ++i) {
    // Row items continue from lastPositionTransform at the spacing of the first two spawn points,
    // heading from the first towards the second. They leave lastPrefabTransform alone, so the next
    // batch is still timed by the spawned one.
    position -= step;
    PlaceItem(position);
  }
}

void ConveyorItemsGenerator::InstantiateItems() {
  if (!CanDeliver()) return;
  // A batch whose every placement fails leaves the belt idle rather than retrying every step.
  lastPrefabTransform = nullptr;
  for (const engine::Ref<engine::SceneObject>& spawnPoint : transforms) {
    if (!spawnPoint) continue;
    if (ItemController* item = PlaceItem(spawnPoint->transform().position()))
      lastPrefabTransform = &item->sceneObject();
  }
}

ItemController* ConveyorItemsGenerator::FindItem() {
  const std::vector<ItemWithMetal>& list = currentLevelInfo->GeneratedItemsList;
  // Brings the index back into range if the list has become shorter since the last delivery.
  if (lastItemIndex < 0 || lastItemIndex >= static_cast<int>(list.size())) lastItemIndex = 0;
  return poolController->GetItemController(list[static_cast<std::size_t>(lastItemIndex)]);
}

void ConveyorItemsGenerator::IncreaseItemIndex() {
  ++lastItemIndex;
  // Restarts when fewer than 3 entries remain: with 10 entries, indices 0 to 7 are used, then 0
  // again.
  if (static_cast<int>(currentLevelInfo->GeneratedItemsList.size()) - lastItemIndex < 3) lastItemIndex = 0;
}

bool ConveyorItemsGenerator::IsNextItemFar() const {
  // With no item to measure from, no batch is due, so FixedUpdate does not start deliveries by
  // itself.
  if (!lastPrefabTransform || !lastPositionTransform) return false;
  return glm::distance(lastPositionTransform->transform().position(), lastPrefabTransform->transform().position()) >=
         maxDistanceBetweenTransforms;
}

ItemController* ConveyorItemsGenerator::PlaceItem(const engine::Vec3& position) {
  ItemController* item = FindItem();
  // Advances even when the pool returned nothing, so one unavailable item does not hold up those
  // after it.
  IncreaseItemIndex();
  if (item == nullptr) return nullptr;
  // Placed before activation, so the item does not become active at its previous position.
  item->SetPositionAndRotation(position, engine::math::kIdentity);
  item->sceneObject().SetActive(true);
  item->ChangeState(ItemState::InMove);
  return item;
}

// The checks run in order and the first problem found is the one logged, once per generator.
bool ConveyorItemsGenerator::CanDeliver() {
  std::string problem;
  if (transforms.size() < 2 || !transforms[0] || !transforms[1]) {
    problem = "it needs at least two spawn points";
  } else if (!lastPositionTransform) {
    problem = "it has no lastPositionTransform";
  } else if (!poolController) {
    problem = "it has no item pool";
  } else if (currentLevelInfo == nullptr || currentLevelInfo->GeneratedItemsList.empty()) {
    problem = "the level's delivery list is empty";
  }
  if (problem.empty()) return true;
  if (!saidCannotDeliver_) {
    engine::Log::Warning(fmt::format("the conveyor '{}' stays idle: {}", name(), problem));
    saidCannotDeliver_ = true;
  }
  return false;
}

}  // namespace game
