// The red glow of a melting item.
#include "game/items/melting_item.h"

#include "engine/core/color.h"
#include "engine/core/reference_check.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace game {

// Passes its argument on as the red channel of the emission colour with green and blue at 0, so 0
// means black; without a renderer nothing happens.
void MeltingItem::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("itemRenderer", itemRenderer);
}

void MeltingItem::EmmitionChange(float rChanel) {
  if (!itemRenderer) return;
  itemRenderer->material().SetColor(engine::Material::kEmissionColor, engine::Color(rChanel, 0.0f, 0.0f, 1.0f));
}

}  // namespace game
