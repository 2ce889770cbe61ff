// Switching the governed collider.
#include "game/items/collider_controller.h"

#include "engine/core/reference_check.h"
#include "engine/physics/collider.h"

namespace game {

// Passes an on or off request to one collider, and skips SetEnabled when the flag already matches,
// so repeated requests change nothing.
void ColliderController::RequireReferences(engine::ReferenceCheck& check) const { check.Require("collider", collider); }

void ColliderController::EnableCollider(bool enable) {
  if (collider && collider->enabled() != enable) collider->SetEnabled(enable);
}

}  // namespace game
