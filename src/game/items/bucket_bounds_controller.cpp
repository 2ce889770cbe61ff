// The basket's box from its markers, and its registration for the items.
#include "game/items/bucket_bounds_controller.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "game/shared/current_single_scripts_container.h"

namespace game {

// Spans a world-space box around the markers and registers this basket in the shared container.
// The box is rebuilt on each enabling, and IsInsideBounds answers from that stored box, so markers
// moved later need another ConnectBounds.
void BucketBoundsController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("currentSingleScriptsContainer", currentSingleScriptsContainer);
}

void BucketBoundsController::Awake() {
  if (currentSingleScriptsContainer) currentSingleScriptsContainer->BucketBoundsController = this;
}

void BucketBoundsController::ConnectBounds() {
  // Starts from an empty box, because Encapsulate only grows it and old marker positions would
  // otherwise remain.
  bounds = engine::Bounds{};
  for (const engine::Ref<engine::SceneObject>& marker : transforms) {
    if (marker) bounds.Encapsulate(marker->transform().position());
  }
  if (bounds.IsEmpty()) {
    engine::Log::Warning(
        fmt::format("basket '{}' has no marker objects, so nothing counts as inside it; "
                    "add at least one to transforms",
                    name()));
  }
}

}  // namespace game
