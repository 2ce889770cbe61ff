// The goal point's registration and position.
#include "game/throwing/goal_positions_controller.h"

#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/shared/current_single_scripts_container.h"

namespace game {

// Publishes the level's goal point in the shared container, where DraggableItem::ThrowTo looks it
// up for each throw.
void GoalPositionsController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("mainGoalPosition", mainGoalPosition);
  check.Require("currentSingleScriptsContainer", currentSingleScriptsContainer);
}

void GoalPositionsController::Awake() {
  // A later registration replaces an earlier one, so with two of these in a scene the last to wake
  // supplies the goal.
  if (currentSingleScriptsContainer) currentSingleScriptsContainer->GoalPositionsController = this;
}

engine::Vec3 GoalPositionsController::GetMainGoalPosition() const {
  return mainGoalPosition ? mainGoalPosition->transform().position() : transform().position();
}

}  // namespace game
