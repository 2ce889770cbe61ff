// DraggableListener: a drag surface that takes the drag gestures over it and does nothing with them.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace game {

class DraggableShooter;
class LevelInfosContainer;

// Throws come from presses alone; the surface keeps drags from reaching what lies below it.
class DraggableListener : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler {
 public:
  void OnPointerDown(const engine::PointerEvent& /*event*/) override {}
  void OnDrag(const engine::PointerEvent& /*event*/) override {}
  void OnPointerUp(const engine::PointerEvent& /*event*/) override {}

  bool IsOnDrag() const { return false; }  // no gesture is followed

  DraggableShooter* draggableShooter = nullptr;
  LevelInfosContainer* levelInfosContainer = nullptr;
};

}  // namespace game
