// GlUiPainter: draws every enabled canvas's widgets in screen space: images, scroll bars, sliders, text.
#include "engine/render/gl_ui_painter.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"

namespace engine {
namespace {

// Stand for the font atlas and for plain white among the bound textures.
const char kFontMarker = 'f';
const char kWhiteMarker = 'w';
const std::shared_ptr<Texture2D> kNoTexture;

}  // namespace

GlUiPainter::GlUiPainter(GlShader& shader, GlTextureCache& textures, std::unique_ptr<GlFont> font)
    : shader_(shader), textures_(textures), font_(std::move(font)) {}

void GlUiPainter::Draw(const World& world, const glm::ivec2& viewport, const SpriteTable& sprites,
                       const UiColors& colors) {
  std::vector<Canvas*> canvases;
  for (const SceneObject* root : world.RootObjects()) {
    for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
      if (canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
    }
  }
  if (canvases.empty()) return;
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  sprites_ = &sprites;
  colors_ = colors;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader_.Use();
  shader_.Set("uScreenSize", Vec2(viewport));
  shader_.Set("uTexture", 0);
  shader_.Set("uCoverage", 0);
  textures_.BindWhite();
  boundTexture_ = &kWhiteMarker;
  for (const Canvas* canvas : canvases) DrawWidgets(canvas->sceneObject(), *canvas);
  batch_.Flush();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void GlUiPainter::DrawWidgets(const SceneObject& object, const Canvas& canvas) {
  if (!object.activeInHierarchy()) return;
  // A nested canvas draws its own tree in its own turn.
  const Canvas* own = object.GetComponent<Canvas>();
  if (own != nullptr && own != &canvas && own->IsActiveAndEnabled()) return;
  DrawImage(object);
  DrawScrollBar(object);
  DrawSlider(object);
  DrawText(object, canvas);
  for (const SceneObject* child : object.children()) DrawWidgets(*child, canvas);
}

void GlUiPainter::UseTexture(const std::shared_ptr<Texture2D>& texture, bool font) {
  const void* wanted = font      ? static_cast<const void*>(&kFontMarker)
                       : texture ? static_cast<const void*>(texture.get())
                                 : static_cast<const void*>(&kWhiteMarker);
  if (wanted == boundTexture_) return;
  batch_.Flush();
  boundTexture_ = wanted;
  shader_.Set("uCoverage", font ? 1 : 0);
  if (font) {
    font_->Bind();
  } else {
    textures_.Bind(texture);
  }
}

// The nearest button at or above the widget decides: its face, its text and its trim all look off.
Color GlUiPainter::DimmedIfDisabled(const SceneObject& object, const Color& color) {
  for (const SceneObject* at = &object; at != nullptr; at = at->parent()) {
    const Button* button = at->GetComponent<Button>();
    if (button == nullptr) continue;
    if (button->interactable) return color;
    const Color& tint = button->disabledTint;
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  }
  return color;
}

void GlUiPainter::DrawImage(const SceneObject& object) {
  const Image* image = object.GetComponent<Image>();
  if (image == nullptr || !image->IsActiveAndEnabled() || image->fillAmount() <= 0.0f) return;
  const std::shared_ptr<Texture2D>* texture = &kNoTexture;
  if (!image->sprite.empty()) {
    auto found = sprites_->find(image->sprite);
    if (found != sprites_->end()) {
      texture = &found->second;
    } else if (missingSprites_.insert(image->sprite).second) {
      Log::Warning("the sprite \"" + image->sprite + "\" of \"" + object.name() +
                   "\" is not registered with the RenderSystem; it draws as plain colour");
    }
  }
  ScreenQuad quad;
  const PixelRect filled = image->FilledScreenRect();
  quad.min = filled.min;
  quad.max = filled.max;
  // The texture is cut, not squeezed, as the fill shrinks.
  quad.uvMax = {image->fillAmount(), 1.0f};
  quad.color = DimmedIfDisabled(object, image->color);
  UseTexture(*texture, false);
  batch_.Add(quad);
}

void GlUiPainter::DrawScrollBar(const SceneObject& object) {
  const ScrollBar* bar = object.GetComponent<ScrollBar>();
  if (bar == nullptr || !bar->IsActiveAndEnabled()) return;
  const PixelRect handle = bar->HandleScreenRect();
  UseTexture(kNoTexture, false);
  batch_.Add({handle.min, handle.max, Vec2(0.0f), Vec2(1.0f), colors_.scrollHandle});
}

void GlUiPainter::DrawSlider(const SceneObject& object) {
  const Slider* slider = object.GetComponent<Slider>();
  const ScreenRect* rect = object.GetComponent<ScreenRect>();
  if (slider == nullptr || rect == nullptr || !slider->IsActiveAndEnabled()) return;
  const PixelRect area = rect->screenRect();
  // A thin track across the middle, filled up to the value, with a knob at the value.
  const float trackHeight = area.height() * 0.3f;
  const float middle = area.center().y;
  const float valueX = area.min.x + area.width() * slider->normalizedValue();
  UseTexture(kNoTexture, false);
  batch_.Add({{area.min.x, middle - trackHeight * 0.5f},
              {area.max.x, middle + trackHeight * 0.5f},
              Vec2(0.0f),
              Vec2(1.0f),
              colors_.sliderTrack});
  batch_.Add({{area.min.x, middle - trackHeight * 0.5f},
              {valueX, middle + trackHeight * 0.5f},
              Vec2(0.0f),
              Vec2(1.0f),
              colors_.sliderFill});
  const float knob = area.height() * 0.5f;
  batch_.Add({{valueX - knob * 0.5f, area.min.y},
              {valueX + knob * 0.5f, area.max.y},
              Vec2(0.0f),
              Vec2(1.0f),
              colors_.sliderFill});
}

void GlUiPainter::DrawText(const SceneObject& object, const Canvas& canvas) {
  const TextLabel* label = object.GetComponent<TextLabel>();
  const ScreenRect* rect = object.GetComponent<ScreenRect>();
  if (font_ == nullptr || label == nullptr || rect == nullptr || !label->IsActiveAndEnabled()) return;
  if (label->text.empty()) return;
  UseTexture(kNoTexture, true);
  font_->Layout(label->text, label->fontSize * canvas.scaleFactor(), label->alignment, rect->screenRect(),
                DimmedIfDisabled(object, label->color), batch_);
}

}  // namespace engine
