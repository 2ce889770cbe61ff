// Graphic: the base of the visible widgets, with a tint and whether it catches the pointer.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

// A widget's scene object can be pressed only if it carries an active, enabled Graphic that is a
// raycast target (and a ScreenRect, which gives the area).
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // True when this graphic makes its object hittable at all.
  bool CatchesPointer() const { return raycastTarget && IsActiveAndEnabled(); }
};

}  // namespace engine
