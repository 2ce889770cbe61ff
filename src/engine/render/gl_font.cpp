// GlFont: a TrueType font whose glyphs are rasterised on first use, at the exact pixel size they are
// drawn at, into a GL atlas; and text laid out into quads over them.
#include "engine/render/gl_font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/mapped_file.h"

namespace engine {
namespace {

// Sizes and horizontal pen positions are rounded to a quarter pixel: finer steps look the same and
// would only fill the atlas with near-copies.
constexpr float kSteps = 4.0f;
// Larger text is drawn from bitmaps of this size, magnified: its glyphs would crowd the atlas out.
constexpr float kLargestBitmap = 400.0f;

// The next code point of `text` from `at`; malformed bytes give U+FFFD and advance by one.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || at + extra >= text.size()) {
    ++at;
    return 0xFFFD;
  }
  char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  at += static_cast<std::size_t>(extra) + 1;
  return code;
}

float Quantised(float pixels) { return std::round(pixels * kSteps) / kSteps; }

}  // namespace

struct GlFont::Face {
  // Mapped rather than read: the glyph outlines are read only for the characters drawn.
  std::unique_ptr<MappedFile> file;
  stbtt_fontinfo info{};
  int ascent = 0;  // font units above the baseline
  int lineHeight = 0;
  int fallback = 0;  // the glyph of '?'

  int GlyphOf(char32_t code) const {
    const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(code));
    return glyph != 0 ? glyph : fallback;
  }
  float Scale(float pixelSize) const { return stbtt_ScaleForPixelHeight(&info, pixelSize); }
  float Advance(int glyph) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
    return static_cast<float>(advance);
  }
};

std::unique_ptr<GlFont> GlFont::Load(const std::string& path, GlUiAtlas& atlas, std::string& error) {
  auto face = std::make_unique<Face>();
  face->file = MappedFile::Open(path);
  if (face->file == nullptr) {
    error = "cannot read the font " + path + "; install fonts-dejavu-core";
    return nullptr;
  }
  const unsigned char* bytes = face->file->data();
  const int offset = face->file->empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
  if (offset < 0 || stbtt_InitFont(&face->info, bytes, offset) == 0) {
    error = "the font " + path + " is not a TrueType font; reinstall fonts-dejavu-core";
    return nullptr;
  }
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&face->info, &face->ascent, &descent, &lineGap);
  face->lineHeight = face->ascent - descent + lineGap;
  face->fallback = stbtt_FindGlyphIndex(&face->info, '?');
  return std::unique_ptr<GlFont>(new GlFont(std::move(face), atlas));
}

GlFont::GlFont(std::unique_ptr<Face> face, GlUiAtlas& atlas)
    : face_(std::move(face)), atlas_(atlas), atlasGeneration_(atlas.generation()) {}

GlFont::~GlFont() = default;

float GlFont::LineWidth(std::string_view text, float pixelSize) const {
  float width = 0.0f;
  for (std::size_t at = 0; at < text.size();) width += face_->Advance(face_->GlyphOf(NextCodePoint(text, at)));
  return width * face_->Scale(Quantised(pixelSize));
}

void GlFont::ForgetGlyphsIfAtlasStartedOver() {
  if (atlasGeneration_ == atlas_.generation()) return;
  atlasGlyphs_.clear();
  atlasGeneration_ = atlas_.generation();
}

std::vector<std::string> GlFont::WrapLines(std::string_view text, float pixelSize, float width) const {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view paragraph = text.substr(start, end - start);
    std::string line;
    // Words go onto the line while it fits; a single word wider than the rect stays whole.
    for (std::size_t at = 0; at <= paragraph.size();) {
      const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
      const std::string_view word = paragraph.substr(at, space - at);
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (!line.empty() && LineWidth(candidate, pixelSize) > width) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = std::move(candidate);
      }
      at = space + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

const GlFont::AtlasGlyph* GlFont::Rasterised(int glyph, float pixelSize, int quarterPixel, GlQuadBatch& batch) {
  ForgetGlyphsIfAtlasStartedOver();
  const auto sizeSteps = static_cast<std::uint64_t>(pixelSize * kSteps);
  const std::uint64_t key = (static_cast<std::uint64_t>(glyph) << 32) | (sizeSteps << 2) | quarterPixel;
  if (auto found = atlasGlyphs_.find(key); found != atlasGlyphs_.end()) return &found->second;

  const float scale = face_->Scale(pixelSize);
  const float shift = static_cast<float>(quarterPixel) / kSteps;
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  stbtt_GetGlyphBitmapBoxSubpixel(&face_->info, glyph, scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
  AtlasGlyph placed{{0, 0}, {x1 - x0, y1 - y0}, {x0, y0}};
  if (placed.size.x <= 0 || placed.size.y <= 0) return &(atlasGlyphs_[key] = AtlasGlyph{});

  // Every glyph is placed with a blank border, so texels outside the glyphs are never sampled.
  const glm::ivec2 block = placed.size + 2;
  const std::optional<glm::ivec2> at = atlas_.Place(block.x, block.y, batch);
  if (!at) {
    if (!reportedOversized_) {
      reportedOversized_ = true;
      Log::Warning("a glyph of the font is larger than its atlas at " + std::to_string(static_cast<int>(pixelSize)) +
                   " px and is not drawn; use a font whose glyphs stay within their line height");
    }
    return nullptr;
  }
  // Full, the atlas may have started over with the glyphs in use from here on.
  ForgetGlyphsIfAtlasStartedOver();
  std::vector<unsigned char> coverage(static_cast<std::size_t>(block.x) * block.y, 0);
  stbtt_MakeGlyphBitmapSubpixel(&face_->info, coverage.data() + block.x + 1, placed.size.x, placed.size.y, block.x,
                                scale, scale, shift, 0.0f, glyph);
  // White throughout, so that filtering at a glyph's edge fades its alpha and keeps its colour.
  std::vector<std::uint8_t> texels(coverage.size() * 4, 255);
  for (std::size_t i = 0; i < coverage.size(); ++i) texels[i * 4 + 3] = coverage[i];
  atlas_.Upload(*at, block.x, block.y, texels);
  ++rasterisedGlyphs_;
  placed.atlasMin = *at + 1;
  return &(atlasGlyphs_[key] = placed);
}

void GlFont::Layout(std::string_view text, float pixelSize, TextAlignment alignment, const PixelRect& rect,
                    const Color& color, GlQuadBatch& batch) {
  const float size = Quantised(pixelSize);
  if (text.empty() || !(size > 0.0f) || !std::isfinite(size)) return;
  const float bitmapSize = std::min(size, kLargestBitmap);
  const float magnify = size / bitmapSize;
  const float scale = face_->Scale(size);
  const std::vector<std::string> lines = WrapLines(text, size, rect.width());
  const float lineHeight = static_cast<float>(face_->lineHeight) * scale;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(alignment) / 3;     // 0 top, 1 middle, 2 bottom
  const float top = row == 0 ? rect.max.y : row == 1 ? rect.center().y + blockHeight * 0.5f : rect.min.y + blockHeight;
  const float ascent = static_cast<float>(face_->ascent) * scale;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    const float baseline = std::round(top - ascent - lineHeight * static_cast<float>(index));
    const float width = LineWidth(line, size);
    float x = column == 0 ? rect.min.x : column == 1 ? rect.center().x - width * 0.5f : rect.max.x - width;
    for (std::size_t at = 0; at < line.size();) {
      const int glyph = face_->GlyphOf(NextCodePoint(line, at));
      // At their own size, glyphs start on a whole pixel and carry the rest of the pen's offset
      // in their bitmap; magnified ones start where the pen is.
      const float pen = magnify == 1.0f ? std::round(x * kSteps) / kSteps : x;
      const float origin = magnify == 1.0f ? std::floor(pen) : pen;
      const AtlasGlyph* placed = Rasterised(glyph, bitmapSize, static_cast<int>((pen - origin) * kSteps), batch);
      if (placed != nullptr && placed->size.x > 0) {
        const float texel = 1.0f / static_cast<float>(atlas_.size());  // after the atlas has grown, if it did
        const Vec2 offset = Vec2(placed->offset) * magnify;
        const Vec2 extent = Vec2(placed->size) * magnify;
        ScreenQuad quad;
        quad.min = {origin + offset.x, baseline - offset.y - extent.y};
        quad.max = {quad.min.x + extent.x, baseline - offset.y};
        quad.uvMin = Vec2(placed->atlasMin.x, placed->atlasMin.y + placed->size.y) * texel;
        quad.uvMax = Vec2(placed->atlasMin.x + placed->size.x, placed->atlasMin.y) * texel;
        quad.color = color;
        batch.Add(quad);
      }
      x += face_->Advance(glyph) * scale;
    }
  }
}

}  // namespace engine
