// IDraggable: what a tap can do to a scrap item: throw it, let it go, or drag it a step.
#pragma once

#include "engine/core/math.h"

namespace game {

class IDraggable {
 public:
  virtual ~IDraggable() = default;

  // One drag step by a screen-style delta (x across, y away), scaled by the frame time.
  virtual void MoveTo(const engine::Vec2& delta) = 0;
  virtual bool CanBeDragged() const = 0;
  virtual void SetCanBeDragged(bool value) = 0;
  // Throws the item in an arc to the level's goal point.
  virtual void ThrowTo() = 0;
  // Hands the item to the physics engine for the rest of its flight.
  virtual void LetGo() = 0;
};

}  // namespace game
