// GlUiAtlas: white, glyphs and icons in one texture, packed in shelves, starting over when full.
#include "engine/render/gl_ui_atlas.h"

#include "engine/render/gl_device.h"

namespace engine {
namespace {

constexpr int kWhiteSide = 4;

}  // namespace

GlUiAtlas::GlUiAtlas() : texture_(GlDevice::NewClampedTexture(GL_LINEAR)) { MakeStorage(); }

void GlUiAtlas::MakeStorage() {
  Bind();
  ++writes_;
  // Storage only: the blocks are written as they are placed, and only placed texels are sampled.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_, size_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  packer_ = GlyphShelfPacker(size_, size_);
  PlaceWhite();
}

GlUiAtlas::~GlUiAtlas() { glDeleteTextures(1, &texture_); }

void GlUiAtlas::Bind() const {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
}

void GlUiAtlas::PlaceWhite() {
  const glm::ivec2 at = *packer_.Place(kWhiteSide, kWhiteSide);
  Upload(at, kWhiteSide, kWhiteSide, std::vector<std::uint8_t>(kWhiteSide * kWhiteSide * 4, 255));
  whiteUv_ = (Vec2(at) + kWhiteSide * 0.5f) / static_cast<float>(size_);
}

std::optional<glm::ivec2> GlUiAtlas::Place(int width, int height, GlQuadBatch& pending) {
  // White takes the bottom rows of an empty atlas; a block fits above it or not at all.
  if (width > kLargestSize || height > kLargestSize - kWhiteSide) return std::nullopt;
  if (std::optional<glm::ivec2> at = packer_.Place(width, height)) return at;
  pending.Flush();
  ++generation_;
  if (size_ < kLargestSize) {
    size_ = kLargestSize;
    MakeStorage();
  } else {
    packer_.Clear();
    PlaceWhite();
  }
  return packer_.Place(width, height);
}

void GlUiAtlas::Upload(const glm::ivec2& at, int width, int height, const std::vector<std::uint8_t>& rgba) {
  Bind();
  ++writes_;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

}  // namespace engine
