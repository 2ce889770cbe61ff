// PlayArea: where the pointer events of a press that hit no widget go (picking items in the scene).
#pragma once

#include "engine/core/callback.h"
#include "engine/ui/pointer_event.h"

namespace engine {

// The press fires onPress; the drags and the release of the same pointer follow it here.
class PlayArea {
 public:
  Callback<const PointerEvent&> onPress;
  Callback<const PointerEvent&> onDrag;
  Callback<const PointerEvent&> onRelease;
};

}  // namespace engine
