// ScreenRect: a widget's rectangle, anchored in its parent's rectangle, in reference pixels.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pixel_rect.h"

namespace engine {

class Canvas;

// The parent rectangle is that of the nearest parent with a ScreenRect, or the canvas (the whole
// screen). Anchors are fractions of the parent rectangle (0,0 bottom-left, 1,1 top-right); when
// anchorMin and anchorMax meet, sizeDelta is the size, otherwise the rectangle stretches with the
// anchors and sizeDelta is added to the stretched span. The pivot (a fraction of this rectangle)
// is placed at anchoredPosition from the anchors' point. Lengths are reference pixels, scaled by
// the canvas; a child of a HorizontalLayout is placed by the layout instead.
class ScreenRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};

  // Sets both anchors to stretch over the whole parent with no margin.
  void StretchToParent();

  // Where the widget is on the screen now, in screen pixels from the bottom-left corner.
  // Computed from the authored values on each call, so it always follows the latest changes.
  PixelRect screenRect() const;
  Canvas* canvas() const;
};

// The screen point at the centre of the rectangle, where a test or the bot taps a widget.
Vec2 ScreenCenterOf(const ScreenRect& rect);

}  // namespace engine
