// The item test world.
#include "item_fixture.h"

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/audio/sound_controller.h"
#include "game/audio/vibration_controller.h"
#include "game/items/bucket_bounds_controller.h"
#include "game/items/collider_controller.h"
#include "game/items/item_bounds_controller.h"
#include "game/items/item_controller.h"
#include "game/items/items_scaler.h"
#include "game/items/melting_item.h"
#include "game/items/movableitem.h"

namespace game {

ItemWorld::ItemWorld() {
  engine::Log::SetConsoleEnabled(false);
  VibrationController::SetVibrator(&vibrator);
  catalogue.metalItemPrefabInfos = {{MetalType::Copper, ItemType::Pan, 2.5f, "CopperPan"},
                                    {MetalType::Gold, ItemType::Coin, 0.5f, "GoldCoin"}};
  auto level = std::make_shared<LevelInfo>();
  level->conveyorSpeed = 2.0f;
  level->maxWeight = 100.0f;
  levelInfo.LevelInfo = level;
  score.currentLevelInfo = &levelInfo;
  // The landing sound goes through the registered sound player.
  allTimeObjectReference.SoundPlayer = &world.CreateObject("SoundController").AddComponent<SoundController>();
}

ItemWorld::~ItemWorld() {
  VibrationController::SetVibrator(nullptr);
  engine::Log::SetConsoleEnabled(true);
}

engine::ObjectTemplate ItemWorld::ItemTemplate(ItemWithMetal kind) {
  return [this, kind](engine::SceneObject& root) {
    engine::SceneObject& model = world.CreateObject("Model", &root);
    auto& renderer = model.AddComponent<engine::MeshRenderer>();
    auto& item = root.AddComponent<ItemController>();
    auto& mover = root.AddComponent<Movableitem>();
    auto& bounds = root.AddComponent<ItemBoundsController>();
    auto& scaler = root.AddComponent<ItemsScaler>();
    auto& melting = root.AddComponent<MeltingItem>();
    auto& collider = root.AddComponent<engine::BoxCollider>();
    auto& colliderController = root.AddComponent<ColliderController>();
    item.itemWithMetal = kind;
    item.movableitem = &mover;
    item.playerScore = &score;
    item.allTimeObjectReference = &allTimeObjectReference;
    item.metalItemsContainer = &catalogue;
    item.meltingItem = &melting;
    item.itemsScaler = &scaler;
    mover.currentLevelInfo = &levelInfo;
    mover.itemController = &item;
    bounds.currentSingleScriptsContainer = &singles;
    bounds.itemController = &item;
    scaler.childTransform = &model;
    melting.itemRenderer = &renderer;
    colliderController.collider = &collider;
  };
}

ItemController& ItemWorld::Item(ItemWithMetal kind, ItemState state, engine::Vec3 position) {
  engine::SceneObject& object = world.Instantiate(ItemTemplate(kind), position, engine::math::kIdentity);
  ItemController& item = *object.GetComponent<ItemController>();
  item.ChangeState(state);
  return item;
}

BucketBoundsController& ItemWorld::Basket(const std::vector<engine::Vec3>& markers) {
  engine::SceneObject& root = world.Instantiate([&](engine::SceneObject& basket) {
    auto& bounds = basket.AddComponent<BucketBoundsController>();
    bounds.currentSingleScriptsContainer = &singles;
    for (const engine::Vec3& point : markers) {
      engine::SceneObject& marker = world.CreateObject("Marker", &basket);
      marker.transform().SetPosition(point);
      bounds.transforms.emplace_back(&marker);
    }
  });
  return *root.GetComponent<BucketBoundsController>();
}

}  // namespace game
