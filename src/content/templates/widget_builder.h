// Small helpers that lay out widgets in reference pixels (1080 x 1920, origin bottom-left).
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"

namespace content {

// Where a widget sits in its parent: anchors and pivot as fractions, position and size in pixels.
struct WidgetPlacement {
  engine::Vec2 anchorMin{0.5f, 0.5f};
  engine::Vec2 anchorMax{0.5f, 0.5f};
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::Vec2 position{0.0f, 0.0f};
  engine::Vec2 size{100.0f, 100.0f};

  // A fixed-size widget whose pivot sits at `position` from the parent's point `anchor`.
  static WidgetPlacement At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
  // Covers the parent, inset by `margin` on every side.
  static WidgetPlacement Fill(float margin = 0.0f);
};

// A child object of `parent` with a ScreenRect placed as given.
engine::SceneObject& CreateWidget(engine::SceneObject& parent, std::string name, const WidgetPlacement& placement);
// A plain tinted image on the widget; raycastTarget as given.
engine::Image& AddImage(engine::SceneObject& widget, const engine::Color& color, bool raycastTarget = true);
// A text label stretched over the widget.
engine::TextLabel& AddLabel(engine::SceneObject& widget, std::string text, float fontSize,
                            const engine::Color& color = engine::Color::White());

}  // namespace content
