// The star's tint.
#include "game/ui/star_image_controller.h"

namespace game {

void StarImageController::SetImage(bool active) {
  if (starImage) starImage->color = active ? activeColor : unactiveColor;
}

}  // namespace game
