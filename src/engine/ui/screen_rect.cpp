// ScreenRect: a widget's rectangle, anchored in its parent's rectangle, in reference pixels.
#include "engine/ui/screen_rect.h"

#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout.h"

namespace engine {
namespace {

// The rectangle the object's own rect is anchored in.
PixelRect ParentScreenRect(const SceneObject& object) {
  // Starts above the object itself. A parent's ScreenRect resolves its own parent in turn, so the
  // recursion climbs until it meets a canvas or runs out of parents.
  for (const SceneObject* at = object.parent(); at != nullptr; at = at->parent()) {
    if (const auto* rect = at->GetComponent<ScreenRect>()) return rect->screenRect();
    if (const auto* canvas = at->GetComponent<Canvas>()) return canvas->screenRect();
  }
  // Outside any canvas: the reference screen at scale 1.
  return {{0.0f, 0.0f}, Vec2(Canvas::kReferenceWidth, Canvas::kReferenceHeight)};
}

}  // namespace

// The pivot can stay as it is: with no size delta and no offset, it cancels out of screenRect().
void ScreenRect::StretchToParent() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  sizeDelta = {0.0f, 0.0f};
  anchoredPosition = {0.0f, 0.0f};
}

PixelRect ScreenRect::screenRect() const {
  const SceneObject& object = sceneObject();
  // A canvas ignores its own anchors and ends the climb through the parents.
  if (const auto* own = object.GetComponent<Canvas>()) return own->screenRect();

  const PixelRect parentRect = ParentScreenRect(object);
  if (const SceneObject* parent = object.parent()) {
    const auto* layout = parent->GetComponent<HorizontalLayout>();
    PixelRect placed;
    // Only the direct parent's layout counts; when it refuses the child, the anchors below decide.
    if (layout != nullptr && layout->enabled() && layout->ChildScreenRect(*this, parentRect, placed)) return placed;
  }

  const Canvas* owner = Canvas::Of(object);
  const float scale = owner != nullptr ? owner->scaleFactor() : 1.0f;
  const Vec2 parentSize = parentRect.size();
  const Vec2 cornerMin = parentRect.min + anchorMin * parentSize;
  const Vec2 cornerMax = parentRect.min + anchorMax * parentSize;
  const Vec2 size = (cornerMax - cornerMin) + sizeDelta * scale;
  // The pivot picks both the point between the anchors and the point of this rectangle laid on it.
  // Default values in a 1080 x 1920 parent at scale 1: pivotAt is (540, 960), size 100 x 100, so
  // the result runs from (490, 910) to (590, 1010).
  const Vec2 pivotAt = cornerMin + (cornerMax - cornerMin) * pivot + anchoredPosition * scale;
  const Vec2 min = pivotAt - size * pivot;
  return {min, min + size};
}

Canvas* ScreenRect::canvas() const { return Canvas::Of(sceneObject()); }

Vec2 ScreenCenterOf(const ScreenRect& rect) { return rect.screenRect().center(); }

}  // namespace engine
