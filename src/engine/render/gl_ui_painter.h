// GlUiPainter: draws every enabled canvas's widgets in screen space: images, scroll bars, sliders, text.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/gl_font.h"
#include "engine/render/gl_quad_batch.h"
#include "engine/render/gl_shader.h"
#include "engine/render/gl_texture_cache.h"
#include "engine/render/gl_ui_atlas.h"
#include "engine/render/gl_ui_layer.h"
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

  // Text is skipped, with a warning, when the font at `fontPath` cannot be loaded.
  GlUiPainter(GlShader& shader, GlTextureCache& textures, const std::string& fontPath);

  // Canvases in sortingOrder (ties in scene order), each canvas's widgets parents before children
  // and earlier siblings first, with blending on and depth off. Plain colour, text and the icons
  // that sample as the atlas does (bilinear, no mipmaps, small) come from the atlas, so they draw
  // together; other icons are bound on their own. While what they draw stays the same, later frames
  // put the kept picture of it on the screen instead (GlUiLayer).
  void Draw(const World& world, const glm::ivec2& viewport, const SpriteTable& sprites, const UiColors& colors);
  // Draw calls of the last Draw.
  int drawCount() const { return drawCount_; }
  // Frames drawn from the kept picture so far.
  int keptFrameCount() const { return layer_.keptFrameCount(); }

 private:
  void DrawWidgets(const SceneObject& object, const Canvas& canvas);
  static Color DimmedIfDisabled(const SceneObject& object, const Color& color);
  void DrawImage(const SceneObject& object);
  void DrawScrollBar(const SceneObject& object);
  void DrawSlider(const SceneObject& object);
  void DrawText(const SceneObject& object, const Canvas& canvas);
  // The next quads sample the atlas, or a texture of their own.
  void UseAtlas();
  void UseOwnTexture(const std::shared_ptr<Texture2D>& texture);
  // The texel of the icon's first pixel in the atlas, packed now if it is not there; none if it
  // cannot be. Call with the atlas in use, for an icon that samples as the atlas does.
  std::optional<glm::ivec2> Packed(const std::shared_ptr<Texture2D>& texture);

  // An icon's copy in the atlas, with a border of the texels its wrap mode would sample there.
  struct PackedSprite {
    std::weak_ptr<const Texture2D> texture;
    std::uint64_t version = 0;
    int generation = 0;
    glm::ivec2 at{0};
  };

  GlShader& shader_;
  GlTextureCache& textures_;
  GlUiAtlas atlas_;
  std::unique_ptr<GlFont> font_;  // none: text is skipped
  GlQuadBatch batch_;
  GlUiLayer layer_;
  int drawCount_ = 0;
  const SpriteTable* sprites_ = nullptr;
  UiColors colors_;
  std::unordered_map<const Texture2D*, PackedSprite> packed_;
  std::set<std::string, std::less<>> missingSprites_;
};

}  // namespace engine
