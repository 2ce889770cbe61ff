// Building scrap items and finding their templates by name.
#include "content/templates/item_template.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "content/game_assets.h"
#include "content/meshes/item_meshes.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/convex_hull_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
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

// Taps land a little outside the visible shape too; small items are hard to hit on a phone.
constexpr float kTapMargin = 0.05f;
constexpr float kMinimumMass = 0.01f;

std::string TemplateName(const game::ItemWithMetal& kind) {
  return std::string(game::MetalTypeName(kind.metalType)) + std::string(game::ItemTypeName(kind.itemType));
}

ItemShape ShapeOf(std::shared_ptr<const engine::Mesh> mesh) {
  std::shared_ptr<const engine::HullPoints> hull = mesh ? engine::HullPoints::Of(mesh->vertices()) : nullptr;
  return {std::move(mesh), std::move(hull)};
}

engine::ObjectTemplate ItemTemplateOfShape(GameAssets& assets, game::ItemWithMetal itemWithMetal, ItemShape shape) {
  auto material = std::make_shared<engine::Material>("lit");
  material->SetColor(assets.metalColorsContainer.GetMetalColor(itemWithMetal.metalType));
  material->SetFloat(engine::Material::kMetallic, 1.0f);
  material->SetFloat(engine::Material::kGlossiness, 0.6f);
  // Scrap: patches of rust over the metal, which still shows through between them.
  material->SetPattern(engine::SurfacePattern::Rust, 1.5f);
  const game::MetalItemPrefabInfo* entry =
      assets.metalItemsContainer.GetItem(itemWithMetal.metalType, itemWithMetal.itemType);
  const float mass = std::max(entry ? entry->kilograms : 1.0f, kMinimumMass);
  const std::string name = entry ? entry->prefab : TemplateName(itemWithMetal);

  return
      [&assets, itemWithMetal, mesh = shape.mesh, hull = shape.hull, material, mass, name](engine::SceneObject& root) {
        root.SetName(name);
        root.transform().SetLocalScale(engine::Vec3(kItemScale));
        root.SetLayer(kItemBodyLayer);
        engine::SceneObject& model = root.world().CreateObject("Model", &root);
        auto& renderer = model.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(mesh);
        renderer.SetSharedMaterial(material);

        // Kinematic while the belt and the pool move the item; a throw hands it to the physics.
        auto& body = root.AddComponent<engine::RigidBody>();
        body.SetMass(mass);
        body.SetIsKinematic(true);
        // Once it lies still in the basket or on the floor it is held there, so a heap costs nothing.
        body.SetSettles(true);
        const engine::Bounds bounds = mesh ? mesh->bounds() : engine::Bounds{};
        // The tap box has an object of its own on the pickable layer; the hull that an item rests on in
        // the basket stays on the body's layer, so a later tap cannot pick an item lying there.
        engine::SceneObject& tapArea = root.world().CreateObject("TapArea", &root);
        tapArea.SetLayer(kDraggableLayer);
        auto& tapBox = tapArea.AddComponent<engine::BoxCollider>();
        tapBox.SetIsTrigger(true);
        if (!bounds.IsEmpty()) {
          tapBox.SetCenter(bounds.center());
          tapBox.SetSize(bounds.size() + engine::Vec3(2.0f * kTapMargin));
        }
        root.AddComponent<engine::ConvexHullCollider>().SetPoints(hull);

        auto& item = root.AddComponent<game::ItemController>();
        auto& mover = root.AddComponent<game::Movableitem>();
        auto& basketCheck = root.AddComponent<game::ItemBoundsController>();
        auto& scaler = root.AddComponent<game::ItemsScaler>();
        auto& melting = root.AddComponent<game::MeltingItem>();
        auto& colliderController = root.AddComponent<game::ColliderController>();
        auto& draggable = root.AddComponent<game::DraggableItem>();

        item.itemWithMetal = itemWithMetal;
        item.movableitem = &mover;
        item.playerScore = &assets.currentPlayerScore;
        item.allTimeObjectReference = &assets.allTimeObjectReference;
        item.metalItemsContainer = &assets.metalItemsContainer;
        item.meltingItem = &melting;
        item.itemsScaler = &scaler;
        mover.currentLevelInfo = &assets.currentLevelInfo;
        mover.itemController = &item;
        basketCheck.currentSingleScriptsContainer = &assets.currentSingleScriptsContainer;
        basketCheck.itemController = &item;
        scaler.childTransform = &model;
        melting.itemRenderer = &renderer;
        colliderController.collider = &tapBox;
        draggable.childModelTransform = &model;
        draggable.rigidbody = &body;
        draggable.itemController = &item;
        draggable.colliderController = &colliderController;
        draggable.currentSingleScriptsReferences = &assets.currentSingleScriptsContainer;
      };
}

}  // namespace

engine::ObjectTemplate ItemTemplate(GameAssets& assets, game::ItemWithMetal itemWithMetal,
                                    std::shared_ptr<const engine::Mesh> mesh) {
  return ItemTemplateOfShape(assets, itemWithMetal, ShapeOf(std::move(mesh)));
}

const ItemShape& ItemShapes::Of(game::ItemType itemType) {
  ItemShape& shape = shapes_[itemType];
  if (!shape.mesh) shape = ShapeOf(BuildItemMesh(itemType));
  return shape;
}

game::ItemTemplateResolver ItemTemplates(GameAssets& assets) {
  return [&assets](const std::string& templateName) -> engine::ObjectTemplate {
    const auto& entries = assets.metalItemsContainer.metalItemPrefabInfos;
    const auto entry =
        std::find_if(entries.begin(), entries.end(),
                     [&templateName](const game::MetalItemPrefabInfo& info) { return info.prefab == templateName; });
    if (entry == entries.end()) return {};
    return ItemTemplateOfShape(assets, {entry->metalType, entry->itemType}, assets.itemShapes.Of(entry->itemType));
  };
}

}  // namespace content
