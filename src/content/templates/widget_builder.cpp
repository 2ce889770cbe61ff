// Widget placement and the common widget parts.
#include "content/templates/widget_builder.h"

#include <utility>

#include "engine/core/world.h"

namespace content {

// Turns a placement into a child object with a ScreenRect, then hangs an image or text on it.
// Callers get a placement from At or Fill, hand it to CreateWidget and decorate the widget it
// returns; AddLabel goes through CreateWidget itself for its text.
WidgetPlacement WidgetPlacement::At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  return {anchor, anchor, {0.5f, 0.5f}, position, size};
}

WidgetPlacement WidgetPlacement::Fill(float margin) {
  // With the anchors on opposite corners, the size is a difference from the parent's: a margin of
  // 20 gives -40 per axis, so a 1080 x 1920 parent leaves 1040 x 1880.
  return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f * margin, -2.0f * margin}};
}

engine::SceneObject& CreateWidget(engine::SceneObject& parent, std::string name, const WidgetPlacement& placement) {
  engine::SceneObject& widget = parent.world().CreateObject(std::move(name), &parent);
  auto& rect = widget.AddComponent<engine::ScreenRect>();
  rect.anchorMin = placement.anchorMin;
  rect.anchorMax = placement.anchorMax;
  rect.pivot = placement.pivot;
  rect.anchoredPosition = placement.position;
  rect.sizeDelta = placement.size;
  return widget;
}

engine::Image& AddImage(engine::SceneObject& widget, const engine::Color& color, bool raycastTarget) {
  auto& image = widget.AddComponent<engine::Image>();
  image.color = color;
  image.raycastTarget = raycastTarget;
  return image;
}

engine::TextLabel& AddLabel(engine::SceneObject& widget, std::string text, float fontSize, const engine::Color& color) {
  // The text sits on a child of its own, so the returned label belongs to that child and not to
  // `widget`.
  engine::SceneObject& holder = CreateWidget(widget, "Label", WidgetPlacement::Fill());
  auto& label = holder.AddComponent<engine::TextLabel>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

}  // namespace content
