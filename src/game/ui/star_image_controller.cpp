// The star's tint.
#include "game/ui/star_image_controller.h"

#include "engine/core/reference_check.h"

namespace game {

void StarImageController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("starImage", starImage);
}

void StarImageController::SetImage(bool active) {
  if (starImage) starImage->color = active ? activeColor : unactiveColor;
}

}  // namespace game
