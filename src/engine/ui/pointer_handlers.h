// Interfaces through which components on a widget's scene object receive the pointer events.
//
// Any component may implement them beside the widget (a hold-to-press control, a drag surface).
// The UI system delivers an event to every active, enabled handler on the nearest object, from the
// widget under the pointer up through its parents, that has a handler of that kind.
#pragma once

#include "engine/ui/pointer_event.h"

namespace engine {

// The pointer went down on this object.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// The pointer that went down on this object came up, wherever it is now.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// The pointer that went down on this object moved, wherever it is now.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEvent& event) = 0;
};

// The pointer went down and came up on this object.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

}  // namespace engine
