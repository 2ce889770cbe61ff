// Play-area presses, gated by the draggable panel.
#include "game/throwing/pointer_controller.h"

#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "game/shared/all_time_object_reference.h"
#include "game/throwing/draggable_shooter.h"
#include "game/ui/ui_controller.h"

namespace game {

// Passes play-area presses on to the shooter while the component is enabled and the draggable
// panel is visible. The panel is looked up afresh on each press, so hiding it takes effect at once
// without unsubscribing.
void PointerController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("draggableShooter", draggableShooter);
  check.Require("allTimeObjectReference", allTimeObjectReference);
}

void PointerController::OnEnable() {
  if (auto* ui = world().GetSystem<engine::UiSystem>())
    ui->playArea().onPress.Add(this, &PointerController::OnPointerDown);
}

void PointerController::OnDisable() {
  // Must name the same object and method as the Add in OnEnable, so that the subscription made
  // there is the one removed.
  if (auto* ui = world().GetSystem<engine::UiSystem>())
    ui->playArea().onPress.Remove(this, &PointerController::OnPointerDown);
}

void PointerController::OnPointerDown(const engine::PointerEvent& event) {
  if (!draggableShooter || !IsDraggablePanelShown()) return;
  draggableShooter->ShotToPosition({event.position.x, event.position.y, 0.0f});
}

bool PointerController::IsDraggablePanelShown() const {
  const UiController* ui = allTimeObjectReference ? allTimeObjectReference->UiController.Get() : nullptr;
  // activeInHierarchy also counts the parents, so a panel under a hidden parent blocks throws too.
  // A missing interface or panel counts as hidden.
  return ui != nullptr && ui->draggablePanel && ui->draggablePanel->activeInHierarchy();
}

}  // namespace game
