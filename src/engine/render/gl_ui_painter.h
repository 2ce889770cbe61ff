// GlUiPainter: draws every enabled canvas's widgets in screen space: images, scroll bars, sliders, text.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/gl_font.h"
#include "engine/render/gl_quad_batch.h"
#include "engine/render/gl_shader.h"
#include "engine/render/gl_texture_cache.h"
#include "engine/render/texture_2d.h"

namespace engine {

class Canvas;
class SceneObject;
class World;

struct UiColors {
  Color scrollHandle;
  Color sliderTrack;
  Color sliderFill;
};

class GlUiPainter {
 public:
  using SpriteTable = std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>;

  // `font` may be none: text is then skipped.
  GlUiPainter(GlShader& shader, GlTextureCache& textures, std::unique_ptr<GlFont> font);

  // Canvases in sortingOrder (ties in scene order), each canvas's widgets parents before children
  // and earlier siblings first, with blending on and depth off.
  void Draw(const World& world, const glm::ivec2& viewport, const SpriteTable& sprites, const UiColors& colors);

 private:
  void DrawWidgets(const SceneObject& object, const Canvas& canvas);
  static Color DimmedIfDisabled(const SceneObject& object, const Color& color);
  void DrawImage(const SceneObject& object);
  void DrawScrollBar(const SceneObject& object);
  void DrawSlider(const SceneObject& object);
  void DrawText(const SceneObject& object, const Canvas& canvas);
  // Draws what is batched if the next quads use another texture.
  void UseTexture(const std::shared_ptr<Texture2D>& texture, bool font);

  GlShader& shader_;
  GlTextureCache& textures_;
  std::unique_ptr<GlFont> font_;
  GlQuadBatch batch_;
  const SpriteTable* sprites_ = nullptr;
  UiColors colors_;
  const void* boundTexture_ = nullptr;
  std::set<std::string, std::less<>> missingSprites_;
};

}  // namespace engine
