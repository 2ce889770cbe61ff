// HorizontalLayout: places its active children side by side, widths in proportion to flexibleWidth.
#include "engine/ui/horizontal_layout.h"

#include <algorithm>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/screen_rect.h"

namespace engine {
namespace {

float FlexibleWidthOf(const SceneObject& child) {
  const auto* element = child.GetComponent<LayoutElement>();
  // A disabled element counts the same as a missing one: the child keeps its slot and its spacing
  // but gets width 0.
  if (element == nullptr || !element->enabled()) return 0.0f;
  return std::max(0.0f, element->flexibleWidth);
}

}  // namespace

bool HorizontalLayout::ChildScreenRect(const ScreenRect& child, const PixelRect& parentRect, PixelRect& placed) const {
  // Own flags only, so a child keeps its slot while an ancestor is hidden.
  std::vector<const SceneObject*> members;
  bool isMember = false;
  for (const SceneObject* candidate : sceneObject().children()) {
    if (!candidate->activeSelf() || candidate->IsDestroying()) continue;
    const auto* rect = candidate->GetComponent<ScreenRect>();
    if (rect == nullptr) continue;
    members.push_back(candidate);
    if (rect == &child) isMember = true;
  }
  // Returning here leaves placed untouched, and ScreenRect::screenRect falls back to the child's
  // anchors. Past this point members holds at least one entry, so the unsigned size() - 1 below
  // cannot wrap.
  if (!isMember) return false;

  const Canvas* owner = Canvas::Of(sceneObject());
  const float scale = owner != nullptr ? owner->scaleFactor() : 1.0f;
  float totalFlexible = 0.0f;
  for (const SceneObject* member : members) totalFlexible += FlexibleWidthOf(*member);
  const float gaps = spacing * scale * static_cast<float>(members.size() - 1);
  // At scale 1, a parent 1000 wide with padding 50 + 50, spacing 20 and three children leaves 1000
  // - 100 - 40 = 860; flexible widths 1, 1, 2 give 215, 215 and 430. The limit keeps widths from
  // going negative when padding and gaps exceed the parent.
  const float inner = std::max(0.0f, parentRect.width() - (padding.left + padding.right) * scale - gaps);
  const float bottom = parentRect.min.y + padding.bottom * scale;
  // Held at bottom or above, so oversized padding gives height 0 rather than an inverted
  // rectangle.
  const float top = std::max(bottom, parentRect.max.y - padding.top * scale);

  float x = parentRect.min.x + padding.left * scale;
  for (const SceneObject* member : members) {
    const float width = totalFlexible > 0.0f ? inner * FlexibleWidthOf(*member) / totalFlexible : 0.0f;
    if (member->GetComponent<ScreenRect>() == &child) {
      placed = {{x, bottom}, {x + width, top}};
      return true;
    }
    x += width + spacing * scale;
  }
  return false;
}

}  // namespace engine
