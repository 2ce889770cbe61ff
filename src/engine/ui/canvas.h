// Canvas: the root of a widget tree, scaling a portrait reference layout to the screen.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pixel_rect.h"

namespace engine {

class UiSystem;

// How reference pixels map onto screen pixels.
enum class CanvasScaleMode {
  MatchWidth,   // screen width / reference width: widths always fit, extra height shows more
  MatchHeight,  // screen height / reference height: heights always fit, extra width shows more
  FitInside,    // the smaller of the two: the whole reference area is always on screen
};

// Widgets below this object are laid out in reference pixels (authored for a portrait phone,
// 1080 x 1920) and scaled by scaleFactor() into screen pixels. The canvas itself covers the whole
// screen. Screen size comes from the world's UiSystem (its SetScreenSize); without one the screen
// is taken to be the reference resolution. Canvases with a higher sortingOrder are on top of
// lower ones; equal orders stack in the order they were enabled.
class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  Vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
  CanvasScaleMode scaleMode = CanvasScaleMode::FitInside;
  int sortingOrder = 0;

  // Screen pixels per reference pixel; 1 when the screen is the reference size.
  float scaleFactor() const;
  Vec2 screenSize() const;
  // The whole screen: (0, 0) to screenSize().
  PixelRect screenRect() const;
  // The canvas this object's widgets belong to: the nearest one on it or its parents, or none.
  static Canvas* Of(const SceneObject& object);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  UiSystem* system_ = nullptr;
};

}  // namespace engine
