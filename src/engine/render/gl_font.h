// GlFont: a TrueType font baked into a GL texture with stb_truetype, and text laid out into quads.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gl_quad_batch.h"
#include "engine/ui/pixel_rect.h"
#include "engine/ui/text_label.h"

namespace engine {

class GlFont {
 public:
  // None, with `error` saying what is wrong, when the file cannot be read or is no TrueType font.
  static std::unique_ptr<GlFont> Load(const std::string& path, std::string& error);
  ~GlFont();
  GlFont(const GlFont&) = delete;
  GlFont& operator=(const GlFont&) = delete;

  // Binds the glyph atlas (white, coverage in alpha) to texture unit 0.
  void Bind() const;
  // Quads of `text` (UTF-8, '\n' breaks lines, long lines wrap at spaces) at `pixelSize` pixels
  // per line, aligned inside `rect`. Characters the atlas lacks show as '?'.
  void Layout(std::string_view text, float pixelSize, TextAlignment alignment, const PixelRect& rect,
              const Color& color, GlQuadBatch& batch) const;
  // Width in pixels of one line of `text` at `pixelSize`.
  float LineWidth(std::string_view text, float pixelSize) const;

 private:
  struct Glyphs;
  GlFont(std::unique_ptr<Glyphs> glyphs, GLuint texture);
  std::vector<std::string> WrapLines(std::string_view text, float pixelSize, float width) const;

  std::unique_ptr<Glyphs> glyphs_;
  GLuint texture_;
};

}  // namespace engine
