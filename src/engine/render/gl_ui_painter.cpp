// GlUiPainter: draws every enabled canvas's widgets in screen space: images, scroll bars, sliders, text.
#include "engine/render/gl_ui_painter.h"

#include <algorithm>
#include <string>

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

// Turns the scene's widgets into quads in one batch, then hands the batch to a layer that either
// draws it or reuses a kept picture. Draw gathers and sorts the canvases, sets the GL state and
// walks each canvas's tree, where the per-widget methods add quads in drawing order. Small icons
// are copied into the atlas on first use and found again through packed_, whose entries go stale
// when the icon's version or the atlas's generation changes. Draw sets sprites_ and colors_ before
// the walk that reads them.
const std::shared_ptr<Texture2D> kNoTexture;

// Icons up to this size, border included, share the atlas; larger ones would crowd the glyphs out.
constexpr int kLargestPackedSide = 258;

// The last test makes sure there are four bytes for every pixel, which WithBorder relies on when
// it copies. With the border added, an icon side of 256 still passes and 257 does not.
bool SamplesAsTheAtlas(const Texture2D& texture) {
  return texture.filterMode() == FilterMode::Bilinear && !texture.mipmaps() &&
         texture.width() + 2 <= kLargestPackedSide && texture.height() + 2 <= kLargestPackedSide &&
         texture.appliedBytes().size() == static_cast<std::size_t>(texture.width()) * texture.height() * 4;
}

// The icon's pixels with a border one texel wide of what its wrap mode samples beyond its edges.
std::vector<std::uint8_t> WithBorder(const Texture2D& texture) {
  const int width = texture.width();
  const int height = texture.height();
  const bool repeat = texture.wrapMode() == WrapMode::Repeat;
  // Maps a coordinate one step outside the icon back into it. For a size of 4, -1 becomes 3 when
  // repeating and 0 when clamping, and 4 becomes 0 or 3.
  const auto source = [repeat](int at, int size) { return repeat ? (at + size) % size : std::clamp(at, 0, size - 1); };
  const std::vector<std::uint8_t>& pixels = texture.appliedBytes();
  std::vector<std::uint8_t> block(static_cast<std::size_t>(width + 2) * (height + 2) * 4);
  for (int y = 0; y < height + 2; ++y) {
    for (int x = 0; x < width + 2; ++x) {
      // Block coordinates run one ahead of the icon's, so block texel (1, 1) is the icon's (0, 0).
      const std::size_t from = (static_cast<std::size_t>(source(y - 1, height)) * width + source(x - 1, width)) * 4;
      std::copy_n(&pixels[from], 4, &block[(static_cast<std::size_t>(y) * (width + 2) + x) * 4]);
    }
  }
  return block;
}

}  // namespace

GlUiPainter::GlUiPainter(GlShader& shader, GlTextureCache& textures, const std::string& fontPath)
    : shader_(shader), textures_(textures), batch_([this](const std::shared_ptr<const Texture2D>& texture) {
        if (texture) {
          textures_.Bind(texture);
        } else {
          atlas_.Bind();
        }
      }) {
  std::string error;
  // On failure font_ stays null, which DrawText tests; the other widgets still draw.
  font_ = GlFont::Load(fontPath, atlas_, error);
  if (!font_) Log::Warning(error + "; text is not drawn");
}

void GlUiPainter::Draw(const World& world, const glm::ivec2& viewport, const SpriteTable& sprites,
                       const UiColors& colors) {
  drawCount_ = 0;
  std::vector<Canvas*> canvases;
  for (const SceneObject* root : world.RootObjects()) {
    for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
      if (canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
    }
  }
  if (canvases.empty()) return;
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // The map is keyed by address and does not keep textures alive, so entries of textures that are
  // gone are dropped here rather than piling up.
  std::erase_if(packed_, [](const auto& entry) { return entry.second.texture.expired(); });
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
  const int drawsBefore = batch_.drawCount();
  batch_.Begin(viewport);
  for (const Canvas* canvas : canvases) DrawWidgets(canvas->sceneObject(), *canvas);
  // The write count is read after the walk because the walk itself may write icons into the atlas.
  // A count taken earlier would miss those writes, and the layer could take a changed atlas for
  // the same one.
  const bool kept = layer_.Present(batch_, viewport, atlas_.writeCount());
  drawCount_ = batch_.drawCount() - drawsBefore + (kept ? 1 : 0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void GlUiPainter::DrawWidgets(const SceneObject& object, const Canvas& canvas) {
  if (!object.activeInHierarchy()) return;
  // A nested canvas draws its own tree in its own turn.
  const Canvas* own = object.GetComponent<Canvas>();
  // A nested canvas whose component is disabled does not stop the walk: its widgets draw with the
  // outer canvas, at the outer scale factor.
  if (own != nullptr && own != &canvas && own->IsActiveAndEnabled()) return;
  DrawImage(object);
  DrawScrollBar(object);
  DrawSlider(object);
  DrawText(object, canvas);
  for (const SceneObject* child : object.children()) DrawWidgets(*child, canvas);
}

void GlUiPainter::UseAtlas() { batch_.Use(nullptr); }

void GlUiPainter::UseOwnTexture(const std::shared_ptr<Texture2D>& texture) { batch_.Use(texture); }

// A new entry holds an expired pointer, so it fails the test below and is packed like a stale one.
// The expiry test also catches a new texture living at the address of one that is gone.
std::optional<glm::ivec2> GlUiPainter::Packed(const std::shared_ptr<Texture2D>& texture) {
  PackedSprite& entry = packed_[texture.get()];
  const bool current =
      !entry.texture.expired() && entry.version == texture->version() && entry.generation == atlas_.generation();
  if (current) return entry.at;
  const glm::ivec2 block(texture->width() + 2, texture->height() + 2);
  // Place may draw the pending batch and start the atlas over, which bumps the generation. The
  // entry therefore reads the generation after this call, or it would be stale at once.
  const std::optional<glm::ivec2> at = atlas_.Place(block.x, block.y, batch_);
  if (!at) return std::nullopt;
  atlas_.Upload(*at, block.x, block.y, WithBorder(*texture));
  // The stored position skips the border: a block at (100, 4) gives (101, 5).
  entry = {texture, texture->version(), atlas_.generation(), *at + 1};
  return entry.at;
}

// The nearest button at or above the widget decides: its face, its text and its trim all look off.
Color GlUiPainter::DimmedIfDisabled(const SceneObject& object, const Color& color) {
  // The search stops at the first button found, even an interactable one, so a disabled button
  // further up has no effect. The tint multiplies each channel: 0.8 under a tint of 0.5 gives 0.4.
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
  std::optional<glm::ivec2> packed;
  if (*texture && SamplesAsTheAtlas(**texture)) {
    // Packed may flush the batch, so the atlas is put in use first. If packing fails,
    // UseOwnTexture below replaces that choice before the quad is added.
    UseAtlas();
    packed = Packed(*texture);
  }
  if (!*texture) {
    UseAtlas();
    quad.uvMin = quad.uvMax = atlas_.whiteUv();
  } else if (packed) {
    const Vec2 size((*texture)->width(), (*texture)->height());
    // Read after Packed, since packing can grow the atlas and change what texture coordinates are
    // divided by.
    const auto atlasSize = static_cast<float>(atlas_.size());
    quad.uvMin = (Vec2(*packed) + quad.uvMin * size) / atlasSize;
    // For an icon 32 texels wide at x 101 in an atlas of 512, a fill of 0.5 ends at (101 + 16) /
    // 512.
    quad.uvMax = (Vec2(*packed) + quad.uvMax * size) / atlasSize;
  } else {
    UseOwnTexture(*texture);
  }
  batch_.Add(quad);
}

void GlUiPainter::DrawScrollBar(const SceneObject& object) {
  const ScrollBar* bar = object.GetComponent<ScrollBar>();
  if (bar == nullptr || !bar->IsActiveAndEnabled()) return;
  const PixelRect handle = bar->HandleScreenRect();
  UseAtlas();
  batch_.Add({handle.min, handle.max, atlas_.whiteUv(), atlas_.whiteUv(), colors_.scrollHandle});
}

void GlUiPainter::DrawSlider(const SceneObject& object) {
  const Slider* slider = object.GetComponent<Slider>();
  const ScreenRect* rect = object.GetComponent<ScreenRect>();
  if (slider == nullptr || rect == nullptr || !slider->IsActiveAndEnabled()) return;
  const PixelRect area = rect->screenRect();
  // A thin track across the middle, filled up to the value, with a knob at the value.
  const float trackHeight = area.height() * 0.3f;
  const float middle = area.center().y;
  // An area starting at 100 and 200 wide puts a value of 0.25 at 150.
  const float valueX = area.min.x + area.width() * slider->normalizedValue();
  // One white point serves all three quads, as nothing placed in between can move it. They are
  // added track, fill, knob, so each later one covers the earlier.
  const Vec2 white = atlas_.whiteUv();
  UseAtlas();
  batch_.Add({{area.min.x, middle - trackHeight * 0.5f},
              {area.max.x, middle + trackHeight * 0.5f},
              white,
              white,
              colors_.sliderTrack});
  batch_.Add({{area.min.x, middle - trackHeight * 0.5f},
              {valueX, middle + trackHeight * 0.5f},
              white,
              white,
              colors_.sliderFill});
  // The knob is half as wide as the area is high and centred on the value, so at 0 half of it lies
  // left of the area.
  const float knob = area.height() * 0.5f;
  batch_.Add(
      {{valueX - knob * 0.5f, area.min.y}, {valueX + knob * 0.5f, area.max.y}, white, white, colors_.sliderFill});
}

void GlUiPainter::DrawText(const SceneObject& object, const Canvas& canvas) {
  const TextLabel* label = object.GetComponent<TextLabel>();
  const ScreenRect* rect = object.GetComponent<ScreenRect>();
  if (font_ == nullptr || label == nullptr || rect == nullptr || !label->IsActiveAndEnabled()) return;
  if (label->text.empty()) return;
  UseAtlas();
  // The font size follows the canvas's scale: 20 at a factor of 1.5 is laid out at 30.
  font_->Layout(label->text, label->fontSize * canvas.scaleFactor(), label->alignment, rect->screenRect(),
                DimmedIfDisabled(object, label->color), batch_);
}

}  // namespace engine
