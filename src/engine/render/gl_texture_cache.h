// GlTextureCache: the GPU copies of textures, uploaded again whenever a texture's version changes.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/texture_2d.h"

namespace engine {

class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // Binds `texture` to texture `unit` with its current filter and wrap modes, uploading it on first
  // use and after each Apply; none binds plain white. Unit 0 is active again afterwards.
  void Bind(const std::shared_ptr<const Texture2D>& texture, int unit = 0);
  void BindWhite(int unit = 0);
  // Frees the GPU copies of textures that no longer exist.
  void ReleaseUnused();

  int size() const { return static_cast<int>(entries_.size()); }
  int uploadCount() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<const Texture2D> texture;
    std::uint64_t version = 0;
    GLuint name = 0;
  };

  void Upload(const Texture2D& texture, Entry& entry);

  std::unordered_map<const Texture2D*, Entry> entries_;
  GLuint white_ = 0;
  int uploads_ = 0;
};

}  // namespace engine
