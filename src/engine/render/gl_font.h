// GlFont: a TrueType font whose glyphs are rasterised on first use, at the exact pixel size they are
// drawn at, into the interface's atlas; and text laid out into quads over them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/gl_quad_batch.h"
#include "engine/render/gl_ui_atlas.h"
#include "engine/ui/pixel_rect.h"
#include "engine/ui/text_label.h"

namespace engine {

class GlFont {
 public:
  // None, with `error` saying what is wrong, when the file cannot be read or is no TrueType font.
  // The glyphs go into `atlas`, which must outlive the font, as white texels with their coverage
  // in alpha.
  static std::unique_ptr<GlFont> Load(const std::string& path, GlUiAtlas& atlas, std::string& error);
  ~GlFont();
  GlFont(const GlFont&) = delete;
  GlFont& operator=(const GlFont&) = delete;
  // Quads of `text` (UTF-8, '\n' breaks lines, long lines wrap at spaces) at `pixelSize` pixels
  // per line (to a quarter pixel), aligned inside `rect`; baselines sit on whole pixels and glyphs
  // on quarter pixels, each drawn texel for pixel (past 400 px, magnified from 400 px bitmaps).
  // Characters the font lacks show as '?'.
  // Call with the atlas bound: glyphs new to it are rasterised into it, and when it is full, what
  // `batch` holds is drawn and the atlas starts over (GlUiAtlas::Place).
  void Layout(std::string_view text, float pixelSize, TextAlignment alignment, const PixelRect& rect,
              const Color& color, GlQuadBatch& batch);
  // Width in pixels of one line of `text` at `pixelSize`.
  float LineWidth(std::string_view text, float pixelSize) const;
  // Glyph bitmaps rasterised since Load: each glyph, size and quarter-pixel offset once, until the
  // atlas starts over.
  int rasterisedGlyphCount() const { return rasterisedGlyphs_; }

 private:
  struct Face;
  struct AtlasGlyph {
    glm::ivec2 atlasMin{0};  // first texel of the bitmap
    glm::ivec2 size{0};      // empty for blanks
    glm::ivec2 offset{0};    // of the bitmap's top-left from the pen, y down
  };

  GlFont(std::unique_ptr<Face> face, GlUiAtlas& atlas);
  std::vector<std::string> WrapLines(std::string_view text, float pixelSize, float width) const;
  // The glyphs placed before the atlas last started over are gone from it.
  void ForgetGlyphsIfAtlasStartedOver();
  // The glyph in the atlas, rasterised now if it is not there yet; none if it cannot fit at all.
  const AtlasGlyph* Rasterised(int glyph, float pixelSize, int quarterPixel, GlQuadBatch& batch);

  std::unique_ptr<Face> face_;
  GlUiAtlas& atlas_;
  std::unordered_map<std::uint64_t, AtlasGlyph> atlasGlyphs_;
  int atlasGeneration_ = 0;  // of the atlas that atlasGlyphs_ are placed in
  int rasterisedGlyphs_ = 0;
  bool reportedOversized_ = false;
};

}  // namespace engine
