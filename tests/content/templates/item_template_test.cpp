// The item templates: every kind of the shipped catalogue builds a whole, wired item.
#include "content/templates/item_template.h"

#include <gtest/gtest.h>

#include <memory>

#include "../data/data_fixture.h"
#include "content/data/game_data_loader.h"
#include "content/game_assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/convex_hull_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/items/collider_controller.h"
#include "game/items/item_bounds_controller.h"
#include "game/items/item_controller.h"
#include "game/items/items_scaler.h"
#include "game/items/melting_item.h"
#include "game/items/movableitem.h"
#include "game/throwing/draggable_item.h"

namespace content {
namespace {

// Builds items from the shipped catalogue in a world with a physics system and inspects the
// finished objects. A resolver made from the assets turns a prefab name into a template, and
// instantiating that template gives a root with the body, hull and game components, a child for
// taps and a child for the model. The tests then follow the references between these parts, let
// the physics run, melt one item and cast rays at another. Items point into the assets, so the
// assets must outlive them.
class ItemTemplateTest : public ::testing::Test {
 protected:
  // A constructor cannot use the ASSERT macros, so a failed load is reported and leaves assets
  // null. That is why each test begins by asserting assets.
  ItemTemplateTest() {
    engine::Log::SetConsoleEnabled(false);
    GameDataLoadResult data = LoadGameData(DataSource::Folder(testing::ShippedDataFolder()));
    if (!data.data) {
      ADD_FAILURE() << "the shipped data did not load";
      return;
    }
    assets = std::make_unique<GameAssets>(std::move(*data.data), game::SoundEvent{});
    world.AddSystem<engine::PhysicsSystem>();
  }
  ~ItemTemplateTest() override {
    // Members are destroyed in reverse order, so assets would go before the world. The items hold
    // pointers into the assets and are therefore destroyed here first.
    world.DestroyAll();
    engine::Log::SetConsoleEnabled(true);
  }

  engine::World world;
  std::unique_ptr<GameAssets> assets;
};

TEST_F(ItemTemplateTest, EveryShippedKindBuildsAWiredItemOfItsKindWeightAndColour) {
  ASSERT_TRUE(assets);
  // Capturing starts after the data is loaded, so only building the items and stepping the world
  // can add lines.
  engine::LogCapture log;
  const game::ItemTemplateResolver templates = ItemTemplates(*assets);
  // With an empty catalogue the loop below would pass without checking an item.
  ASSERT_FALSE(assets->metalItemsContainer.metalItemPrefabInfos.empty());
  for (const game::MetalItemPrefabInfo& entry : assets->metalItemsContainer.metalItemPrefabInfos) {
    SCOPED_TRACE(entry.prefab);
    const engine::ObjectTemplate objectTemplate = templates(entry.prefab);
    ASSERT_TRUE(objectTemplate);
    engine::SceneObject& root = world.Instantiate(objectTemplate);
    EXPECT_EQ(root.name(), entry.prefab);
    EXPECT_EQ(root.layer(), kItemBodyLayer);

    auto* item = root.GetComponent<game::ItemController>();
    ASSERT_NE(item, nullptr);
    // The catalogue entry is the yardstick throughout: metal, item type, weight and colour must
    // all arrive from it on the built item.
    EXPECT_EQ(item->itemWithMetal, (game::ItemWithMetal{entry.metalType, entry.itemType}));
    EXPECT_EQ(item->currentState, game::ItemState::InWait);
    EXPECT_FLOAT_EQ(item->Weight(), entry.kilograms);
    // Compared by address: the item must refer to the score held by the assets and not to a copy.
    EXPECT_EQ(item->playerScore, &assets->currentPlayerScore);
    // The links are checked in both directions, and each must lead to a component of this same
    // root, not to one of an item built earlier in the loop.
    EXPECT_EQ(item->movableitem.Get(), root.GetComponent<game::Movableitem>());
    EXPECT_EQ(root.GetComponent<game::Movableitem>()->itemController.Get(), item);
    EXPECT_EQ(root.GetComponent<game::ItemBoundsController>()->itemController.Get(), item);
    // No frame has run yet, so instantiating the item must itself have started the coroutine.
    EXPECT_TRUE(root.GetComponent<game::ItemBoundsController>()->inBasketCheckCoroutine.IsRunning());

    auto* body = root.GetComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), entry.kilograms);
    EXPECT_TRUE(body->IsKinematic());  // the belt moves it until a throw hands it to the physics
    engine::SceneObject* tapArea = root.FindChild("TapArea");
    ASSERT_NE(tapArea, nullptr);
    EXPECT_EQ(tapArea->layer(), kDraggableLayer);
    auto* tapBox = tapArea->GetComponent<engine::BoxCollider>();
    ASSERT_NE(tapBox, nullptr);
    // The tap box is a trigger, so it can be found by a ray without pushing other bodies; the hull
    // below is solid and does the colliding.
    EXPECT_TRUE(tapBox->IsTrigger());
    EXPECT_EQ(root.GetComponent<game::ColliderController>()->collider.Get(), tapBox);
    auto* hull = root.GetComponent<engine::ConvexHullCollider>();
    ASSERT_NE(hull, nullptr);
    EXPECT_FALSE(hull->IsTrigger());
    // Four points are the fewest that can enclose a volume.
    EXPECT_GE(hull->points().size(), 4u);
    auto* draggable = root.GetComponent<game::DraggableItem>();
    ASSERT_NE(draggable, nullptr);
    EXPECT_EQ(draggable->rigidbody.Get(), body);
    EXPECT_EQ(draggable->itemController.Get(), item);
    EXPECT_EQ(draggable->colliderController.Get(), root.GetComponent<game::ColliderController>());
    EXPECT_EQ(draggable->currentSingleScriptsReferences, &assets->currentSingleScriptsContainer);

    // The model hangs on a child of its own, which the scaler refers to, so the renderer is looked
    // up there and not on the root.
    engine::SceneObject* model = item->itemsScaler->childTransform.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->parent(), &root);
    auto* renderer = model->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(item->meltingItem->itemRenderer.Get(), renderer);
    ASSERT_TRUE(renderer->mesh());
    // Validate returns its complaint as text, so an empty string is a sound mesh.
    EXPECT_EQ(renderer->mesh()->Validate(), "");
    // Melting sets the emission colour, so the material needs that property from the start.
    EXPECT_TRUE(renderer->sharedMaterial()->HasProperty(engine::Material::kEmissionColor));
    EXPECT_EQ(renderer->sharedMaterial()->color(), assets->metalColorsContainer.GetMetalColor(entry.metalType));
  }
  for (int step = 0; step < 5; ++step) world.RunFrame(engine::kFixedStepMicros);  // the physics takes them
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(ItemTemplateTest, ItemsOfOneShapeShareTheirMeshAndMeltingGlowsOnlyTheOneItem) {
  ASSERT_TRUE(assets);
  const game::ItemTemplateResolver templates = ItemTemplates(*assets);
  const std::string& name = assets->metalItemsContainer.metalItemPrefabInfos.front().prefab;
  auto& first = *world.Instantiate(templates(name)).GetComponent<game::ItemController>();
  auto& second = *world.Instantiate(templates(name)).GetComponent<game::ItemController>();
  auto* firstRenderer = first.meltingItem->itemRenderer.Get();
  auto* secondRenderer = second.meltingItem->itemRenderer.Get();
  // Both renderers must hold the same mesh, so a change to that mesh would show on both items.
  EXPECT_EQ(firstRenderer->mesh(), secondRenderer->mesh());
  first.ItemMeltEffect(100.0f);
  EXPECT_EQ(firstRenderer->material().GetColor(engine::Material::kEmissionColor), engine::Color(1, 0, 0, 1));
  // If the glow were written to a material that both items share, the second would turn red as
  // well instead of staying black.
  EXPECT_EQ(secondRenderer->drawnMaterial()->emissionColor(), engine::Color::Black());
}

TEST_F(ItemTemplateTest, APressRayHitsTheTapBoxOnTheDraggableLayerAndWithItOffOnlyTheHullOnAnother) {
  ASSERT_TRUE(assets);
  const std::string& name = assets->metalItemsContainer.metalItemPrefabInfos.front().prefab;
  engine::SceneObject& item =
      world.Instantiate(ItemTemplates(*assets)(name), {1.0f, 0.0f, 0.0f}, engine::math::kIdentity);
  // A step runs before the rays are cast, and again after the collider is switched, so that the
  // physics has had a chance to take in the change.
  world.RunFrame(engine::kFixedStepMicros);
  auto& physics = *world.GetSystem<engine::PhysicsSystem>();
  // The ray starts 5 above the item and reaches down to -5, passing through it at height 0. The
  // mask lets it meet the draggable layer only.
  const auto hit = physics.Raycast({1.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, engine::LayerBit(kDraggableLayer));
  ASSERT_TRUE(hit);
  ASSERT_NE(hit->sceneObject, nullptr);
  // The hit reports the child that carries the tap box; code that wants the item has to go up to
  // the parent.
  EXPECT_EQ(hit->sceneObject->parent(), &item);
  EXPECT_EQ(hit->sceneObject->layer(), kDraggableLayer);
  EXPECT_TRUE(hit->collider->IsTrigger());
  // Two units to the side of the item the same ray must find nothing.
  EXPECT_FALSE(physics.Raycast({3.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, engine::LayerBit(kDraggableLayer)));

  // As after a throw: the ray now meets the resting hull, which is not pickable.
  item.GetComponent<game::ColliderController>()->EnableCollider(false);
  world.RunFrame(engine::kFixedStepMicros);
  EXPECT_FALSE(physics.Raycast({1.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, engine::LayerBit(kDraggableLayer)));
  // Without the mask the same ray stops at the hull on the root, which shows that the item is
  // still there and only its tap box is gone.
  const auto hullHit = physics.Raycast({1.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f);
  ASSERT_TRUE(hullHit);
  EXPECT_EQ(hullHit->sceneObject, &item);
  EXPECT_EQ(hullHit->sceneObject->layer(), kItemBodyLayer);
}

TEST_F(ItemTemplateTest, ANameTheCatalogueDoesNotHoldResolvesToNoTemplate) {
  ASSERT_TRUE(assets);
  // An unknown name gives an empty template that tests false, so callers must check it before
  // instantiating.
  EXPECT_FALSE(ItemTemplates(*assets)("CopperAnvil"));
}

}  // namespace
}  // namespace content
