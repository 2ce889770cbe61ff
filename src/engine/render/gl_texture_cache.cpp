// GlTextureCache: the GPU copies of textures, uploaded again whenever a texture's version changes.
#include "engine/render/gl_texture_cache.h"

#include <algorithm>

#include "engine/render/rgba_mipmap.h"

namespace engine {
namespace {

// Made here rather than by glGenerateMipmap, which a software driver runs as draws with shaders it
// compiles first: tens of milliseconds in front of the first frame.
void UploadMipmaps(const std::vector<std::uint8_t>& base, int width, int height) {
  // Works on the texture bound to the active unit, whose level 0 is already uploaded, and halves
  // each level from the one before. An 8 x 2 base gives 4 x 1, 2 x 1 and 1 x 1: the max holds the
  // shorter side at 1 while the longer goes on shrinking.
  std::vector<std::uint8_t> level;
  for (int index = 1; width > 1 || height > 1; ++index) {
    level = HalveRgba(index == 1 ? base : level, width, height);
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
  }
}

}  // namespace

GlTextureCache::GlTextureCache() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.name);
  glDeleteTextures(1, &white_);
}

void GlTextureCache::BindWhite(int unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, white_);
  glActiveTexture(GL_TEXTURE0);
}

void GlTextureCache::Bind(const std::shared_ptr<const Texture2D>& texture, int unit) {
  if (!texture) {
    BindWhite(unit);
    return;
  }
  auto [found, added] = entries_.try_emplace(texture.get());
  Entry& entry = found->second;
  glActiveTexture(GL_TEXTURE0 + unit);
  // The key is only an address, which a new texture can take over once the old one is destroyed.
  // An expired reference shows that case, and the entry is then uploaded afresh under its existing
  // GL name even if the two version numbers match.
  const bool sameTexture = !added && !entry.texture.expired();
  if (!sameTexture || entry.version != texture->version()) {
    entry.texture = texture;
    entry.version = texture->version();
    Upload(*texture, entry);
  } else {
    glBindTexture(GL_TEXTURE_2D, entry.name);
  }
  // Sampler state is read at draw time, so changing it needs no new upload.
  const bool linear = texture->filterMode() == FilterMode::Bilinear;
  const GLint minFilter = texture->mipmaps() ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                                             : (linear ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = texture->wrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // Both paths above leave the texture bound to this unit, and glTexParameteri acts on whatever is
  // bound there.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glActiveTexture(GL_TEXTURE0);
}

void GlTextureCache::Upload(const Texture2D& texture, Entry& entry) {
  if (entry.name == 0) glGenTextures(1, &entry.name);
  glBindTexture(GL_TEXTURE_2D, entry.name);
  const std::vector<std::uint8_t>& bytes = texture.appliedBytes();
  // The cast comes first so that the product is taken in size_t: 32768 x 32768 x 4 is 2^32, more
  // than a 32-bit int holds.
  const std::size_t expected = static_cast<std::size_t>(texture.width()) * texture.height() * 4;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (bytes.size() == expected) {
    // Rows from the bottom are what GL expects for uv (0, 0) at the bottom-left.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bytes.data());
    if (texture.mipmaps()) UploadMipmaps(bytes, texture.width(), texture.height());
  } else {
    // With too few bytes GL would read past their end, so on any mismatch one white texel stands
    // in. Bind has already stored the version, so the same texture is not tried again until its
    // version changes.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  }
  ++uploads_;
}

void GlTextureCache::ReleaseUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.texture.expired()) {
      // An entry does not keep its texture alive, so the GL name can outlive it. The name is
      // deleted before the erase, which drops the cache's record of it.
      glDeleteTextures(1, &it->second.name);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
