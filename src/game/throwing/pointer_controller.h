// PointerController: hands each press on the play area (a press that hit no widget) to the shooter.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_event.h"

namespace game {

class AllTimeObjectReference;
class DraggableShooter;

// Listens to the play area of the world's UI while enabled. Presses count only while the
// interface shows its draggable panel (the collecting stage): an item thrown while the basket
// melts or pours would join the basket after the weight star.
class PointerController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  void OnEnable() override;
  void OnDisable() override;

  // The press at the event's screen point, with z = 0, goes to ShotToPosition.
  void OnPointerDown(const engine::PointerEvent& event);

  engine::Ref<DraggableShooter> draggableShooter;
  AllTimeObjectReference* allTimeObjectReference = nullptr;  // gives the interface and its panel

 private:
  bool IsDraggablePanelShown() const;
};

}  // namespace game
