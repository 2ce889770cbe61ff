// The scrap item object templates: one per kind of the item catalogue, found by template name.
#pragma once

#include <map>
#include <memory>

#include "engine/core/object_template.h"
#include "game/items/pool_controller.h"
#include "game/shared/item_with_metal.h"

namespace engine {
class Mesh;
struct HullPoints;
}  // namespace engine

namespace content {

class GameAssets;

// Items are modelled at their real size and drawn this much larger, so a thumb can pick them.
inline constexpr float kItemScale = 2.5f;

// The engine layer on which a tap can pick an item: that of its tap box.
inline constexpr int kDraggableLayer = 8;
// The layer of an item's body and resting hull.
inline constexpr int kItemBodyLayer = 9;

// An item of the kind, drawn kItemScale times its size: on its root the item controller and its
// companions (the draggable one included), a rigid body weighing the kind's kilograms, kinematic
// until a throw, and the solid hull it collides and rests with (on kItemBodyLayer, which the belt's
// end and the floor's catch see); a child "TapArea" holds the trigger box around the mesh that taps
// hit (on kDraggableLayer; the collider that a throw switches off); a child "Model" draws `mesh`
// with a lit material in the metal's colour, which the melting glow and shrink act on.
engine::ObjectTemplate ItemTemplate(GameAssets& assets, game::ItemWithMetal itemWithMetal,
                                    std::shared_ptr<const engine::Mesh> mesh);

// An item shape's mesh and the hull it collides with, shared by every item of that shape.
struct ItemShape {
  std::shared_ptr<const engine::Mesh> mesh;
  std::shared_ptr<const engine::HullPoints> hull;
};

// The shapes of the run, each built the first time a level asks for it and kept for the levels after.
class ItemShapes {
 public:
  const ItemShape& Of(game::ItemType itemType);

 private:
  std::map<game::ItemType, ItemShape> shapes_;
};

// Resolves the catalogue's template names ("CopperHummer") to ItemTemplate of that entry's kind,
// with the shapes of assets.itemShapes; an empty template for a name the catalogue does not hold.
// The assets must outlive the resolver.
game::ItemTemplateResolver ItemTemplates(GameAssets& assets);

}  // namespace content
