// HorizontalLayout: places its active children side by side, widths in proportion to flexibleWidth.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pixel_rect.h"

namespace engine {

class ScreenRect;

struct LayoutPadding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

// On the parent object, beside its ScreenRect. Children that are active in the scene and have a
// ScreenRect take part, left to right in child order; the width left after padding and spacing
// is shared by their LayoutElement flexible widths (none or all zero: every width is 0). Each
// child spans the full height inside the padding. Inactive children take no space and no spacing.
// Padding and spacing are reference pixels.
class HorizontalLayout : public Component {
 public:
  float spacing = 0.0f;
  LayoutPadding padding;

  // Where the layout puts `child` inside `parentRect` (screen pixels), or none if it takes no part.
  bool ChildScreenRect(const ScreenRect& child, const PixelRect& parentRect, PixelRect& placed) const;
};

}  // namespace engine
