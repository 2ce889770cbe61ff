// Drawing the hammer's colour.
#include "game/prize/hummer_color_controller.h"

#include "engine/core/random.h"
#include "engine/core/reference_check.h"
#include "engine/render/material.h"

namespace game {

// Draws one entry of colors at random and writes it to the material itself.
void HummerColorController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("material", material);
}

void HummerColorController::RandomColor() {
  if (!material || colors.empty()) return;
  // The list is not empty here, so the range is valid; with 4 colours the index runs from 0 to 3.
  const int index = engine::Random::Range(0, static_cast<int>(colors.size()));
  material->SetColor(colors[static_cast<std::size_t>(index)]);
}

}  // namespace game
