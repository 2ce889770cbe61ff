// PointerEvent: one press, drag or release of a finger or the mouse, in screen pixels.
#pragma once

#include "engine/core/math.h"

namespace engine {

enum class PointerPhase { Press, Drag, Release };

struct PointerEvent {
  int id = 0;  // finger (or mouse) number; events of one id form one press-drag-release gesture
  PointerPhase phase = PointerPhase::Press;
  Vec2 position{0.0f, 0.0f};  // screen pixels, origin at the bottom-left corner
};

}  // namespace engine
