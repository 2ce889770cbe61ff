// Canvas: the root of a widget tree, scaling a portrait reference layout to the screen.
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::scaleFactor() const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const Vec2 screen = screenSize();
  const float byWidth = screen.x / referenceResolution.x;
  const float byHeight = screen.y / referenceResolution.y;
  switch (scaleMode) {
    case CanvasScaleMode::MatchWidth:
      return byWidth;
    case CanvasScaleMode::MatchHeight:
      return byHeight;
    case CanvasScaleMode::FitInside:
      break;
  }
  return std::min(byWidth, byHeight);
}

Vec2 Canvas::screenSize() const { return system_ != nullptr ? system_->screenSize() : referenceResolution; }

PixelRect Canvas::screenRect() const { return {{0.0f, 0.0f}, screenSize()}; }

Canvas* Canvas::Of(const SceneObject& object) {
  for (const SceneObject* at = &object; at != nullptr; at = at->parent()) {
    if (auto* canvas = at->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

void Canvas::Awake() { system_ = world().GetSystem<UiSystem>(); }

void Canvas::OnEnable() {
  // A canvas made before the UI system was added finds it when next enabled.
  if (system_ == nullptr) system_ = world().GetSystem<UiSystem>();
  if (system_ != nullptr) system_->Register(*this);
}

void Canvas::OnDisable() {
  if (system_ != nullptr) system_->Unregister(*this);
}

}  // namespace engine
