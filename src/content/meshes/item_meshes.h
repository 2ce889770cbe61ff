// The scrap items' meshes, built from a few simple parts each; one mesh per shape of item.
#pragma once

#include <memory>

#include "engine/render/mesh.h"
#include "game/shared/item_type.h"

namespace content {

// Each item lies as it rests on the belt: flat side down (y up), its long axis along x, centred
// on the origin, about 0.3 to 0.7 units long. Deterministic; build once per run and share.
std::shared_ptr<engine::Mesh> BuildItemMesh(game::ItemType itemType);

}  // namespace content
