// GlFont: a TrueType font baked into a GL texture with stb_truetype, and text laid out into quads.
#include "engine/render/gl_font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr float kBakePixels = 64.0f;  // glyphs are baked once at this height and scaled
constexpr int kAtlasSize = 1024;
// Printable ASCII and the Latin-1 letters and signs (degrees, multiplication, accents).
constexpr int kAsciiFirst = 32;
constexpr int kAsciiCount = 95;
constexpr int kLatinFirst = 160;
constexpr int kLatinCount = 96;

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

}  // namespace

struct GlFont::Glyphs {
  std::vector<unsigned char> file;
  stbtt_packedchar ascii[kAsciiCount];
  stbtt_packedchar latin[kLatinCount];
  float ascent = 0.0f;  // at kBakePixels, above the baseline
  float lineHeight = 0.0f;

  const stbtt_packedchar* Find(char32_t code) const {
    if (code >= kAsciiFirst && code < kAsciiFirst + kAsciiCount) return &ascii[code - kAsciiFirst];
    if (code >= kLatinFirst && code < kLatinFirst + kLatinCount) return &latin[code - kLatinFirst];
    return &ascii['?' - kAsciiFirst];
  }
};

std::unique_ptr<GlFont> GlFont::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the font " + path + "; install fonts-dejavu-core";
    return nullptr;
  }
  auto glyphs = std::make_unique<Glyphs>();
  glyphs->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  const int offset = stbtt_GetFontOffsetForIndex(glyphs->file.data(), 0);
  if (glyphs->file.empty() || offset < 0 || stbtt_InitFont(&info, glyphs->file.data(), offset) == 0) {
    error = "the font " + path + " is not a TrueType font; reinstall fonts-dejavu-core";
    return nullptr;
  }
  std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
  stbtt_pack_context pack;
  stbtt_pack_range ranges[2] = {};
  ranges[0] = {kBakePixels, kAsciiFirst, nullptr, kAsciiCount, glyphs->ascii, 0, 0};
  ranges[1] = {kBakePixels, kLatinFirst, nullptr, kLatinCount, glyphs->latin, 0, 0};
  if (stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr) == 0) {
    error = "cannot start baking the font " + path;
    return nullptr;
  }
  stbtt_PackSetOversampling(&pack, 1, 1);
  const int packed = stbtt_PackFontRanges(&pack, glyphs->file.data(), offset, ranges, 2);
  stbtt_PackEnd(&pack);
  if (packed == 0) {
    error = "the glyphs of " + path + " do not fit the font atlas";
    return nullptr;
  }
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
  glyphs->ascent = ascent * scale;
  glyphs->lineHeight = (ascent - descent + lineGap) * scale;

  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // One byte a texel: the UI shader reads it as the alpha of white.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return std::unique_ptr<GlFont>(new GlFont(std::move(glyphs), texture));
}

GlFont::GlFont(std::unique_ptr<Glyphs> glyphs, GLuint texture) : glyphs_(std::move(glyphs)), texture_(texture) {}

GlFont::~GlFont() { glDeleteTextures(1, &texture_); }

void GlFont::Bind() const {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
}

float GlFont::LineWidth(std::string_view text, float pixelSize) const {
  float width = 0.0f;
  for (std::size_t at = 0; at < text.size();) width += glyphs_->Find(NextCodePoint(text, at))->xadvance;
  return width * pixelSize / kBakePixels;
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

void GlFont::Layout(std::string_view text, float pixelSize, TextAlignment alignment, const PixelRect& rect,
                    const Color& color, GlQuadBatch& batch) const {
  if (text.empty() || pixelSize <= 0.0f) return;
  const float scale = pixelSize / kBakePixels;
  const std::vector<std::string> lines = WrapLines(text, pixelSize, rect.width());
  const float lineHeight = glyphs_->lineHeight * scale;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(alignment) / 3;     // 0 top, 1 middle, 2 bottom
  const float top = row == 0 ? rect.max.y : row == 1 ? rect.center().y + blockHeight * 0.5f : rect.min.y + blockHeight;
  float baseline = top - glyphs_->ascent * scale;
  for (const std::string& line : lines) {
    const float width = LineWidth(line, pixelSize);
    float x = column == 0 ? rect.min.x : column == 1 ? rect.center().x - width * 0.5f : rect.max.x - width;
    for (std::size_t at = 0; at < line.size();) {
      const stbtt_packedchar& glyph = *glyphs_->Find(NextCodePoint(line, at));
      ScreenQuad quad;
      quad.min = {x + glyph.xoff * scale, baseline - glyph.yoff2 * scale};
      quad.max = {x + glyph.xoff2 * scale, baseline - glyph.yoff * scale};
      quad.uvMin = {glyph.x0 / static_cast<float>(kAtlasSize), glyph.y1 / static_cast<float>(kAtlasSize)};
      quad.uvMax = {glyph.x1 / static_cast<float>(kAtlasSize), glyph.y0 / static_cast<float>(kAtlasSize)};
      quad.color = color;
      batch.Add(quad);
      x += glyph.xadvance * scale;
    }
    baseline -= lineHeight;
  }
}

}  // namespace engine
