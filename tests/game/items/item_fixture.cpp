// The item test world.
#include "item_fixture.h"

#include "content/meshes/item_meshes.h"
#include "content/templates/item_template.h"
#include "engine/core/log.h"
#include "game/audio/sound_controller.h"
#include "game/audio/vibration_controller.h"
#include "game/items/bucket_bounds_controller.h"
#include "support/game_systems.h"
#include "support/test_assets.h"

namespace game {

// Builds the world that the item tests run in and fills it on request. The constructor binds
// references into the test assets it owns, then adds the game systems, the vibrator, a level and
// the sound player. Item() and Basket() create objects in that world and return references to
// their components, which stay valid only while the world keeps the objects.
ItemWorld::ItemWorld()
    : assets(content::testing::TestAssets()),
      catalogue(assets->metalItemsContainer),
      levelInfo(assets->currentLevelInfo),
      singles(assets->currentSingleScriptsContainer),
      allTimeObjectReference(assets->allTimeObjectReference),
      score(assets->currentPlayerScore),
      templates(content::ItemTemplates(*assets)) {
  engine::Log::SetConsoleEnabled(false);
  content::testing::AddGameSystems(world);
  world.CreateObject("VibrationController").AddComponent<VibrationController>().vibrator = &vibrator;
  // A fresh LevelInfo replaces the one in the assets, so fields not set here keep their defaults.
  auto level = std::make_shared<LevelInfo>();
  level->conveyorSpeed = 2.0f;
  level->maxWeight = 100.0f;
  levelInfo.LevelInfo = level;
  // The landing sound goes through the sound player, which registers itself when created.
  world.Instantiate([this](engine::SceneObject& object) {
    object.SetName("SoundController");
    object.AddComponent<SoundController>().allTimeObjectReference = &allTimeObjectReference;
  });
}

// The body runs before members are destroyed, so objects are torn down while the vibrator and
// assets they point at still exist.
ItemWorld::~ItemWorld() {
  world.DestroyAll();
  engine::Log::SetConsoleEnabled(true);
}

ItemController& ItemWorld::Item(ItemWithMetal kind, ItemState state, engine::Vec3 position) {
  // A kind missing from the catalogue, such as Copper Fork, yields null and is built straight from
  // its mesh instead.
  const MetalItemPrefabInfo* entry = catalogue.GetItem(kind.metalType, kind.itemType);
  const engine::ObjectTemplate itemTemplate =
      entry ? templates(entry->prefab) : content::ItemTemplate(*assets, kind, content::BuildItemMesh(kind.itemType));
  engine::SceneObject& object = world.Instantiate(itemTemplate, position, engine::math::kIdentity);
  ItemController& item = *object.GetComponent<ItemController>();
  item.ChangeState(state);
  return item;
}

BucketBoundsController& ItemWorld::Basket(const std::vector<engine::Vec3>& markers) {
  engine::SceneObject& root = world.Instantiate([&](engine::SceneObject& basket) {
    // The container and markers are wired inside the callback, before Instantiate returns the
    // finished basket.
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
