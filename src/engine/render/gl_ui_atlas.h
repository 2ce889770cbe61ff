// GlUiAtlas: the one RGBA texture the interface draws from: plain white, the font's glyphs and the
// icons, so that every widget shares one texture and one sampler state.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl_quad_batch.h"
#include "engine/render/glyph_shelf_packer.h"

namespace engine {

class GlUiAtlas {
 public:
  // Texels along each side: a phone's interface fits the first size; larger screens' text grows
  // the atlas once. Powers of two, which sample alike.
  static constexpr int kFirstSize = 512;
  static constexpr int kLargestSize = 1024;

  GlUiAtlas();
  ~GlUiAtlas();
  GlUiAtlas(const GlUiAtlas&) = delete;
  GlUiAtlas& operator=(const GlUiAtlas&) = delete;

  // Binds the atlas to texture unit 0, the only unit the interface uses.
  void Bind() const;
  // The bottom-left texel of a free `width` x `height` block. When the atlas is full, what
  // `pending` holds is drawn from it as it is, and the atlas starts over, at the largest size if it
  // is not there yet: every block placed before is gone (generation() tells), and white is placed
  // again. None if the block cannot fit even in an empty atlas of the largest size.
  std::optional<glm::ivec2> Place(int width, int height, GlQuadBatch& pending);
  // Writes `rgba` (width x height x 4 bytes, rows from the bottom) at `at`.
  void Upload(const glm::ivec2& at, int width, int height, const std::vector<std::uint8_t>& rgba);

  int size() const { return size_; }
  // Where plain white is sampled: the middle of a white block, so filtering sees white alone.
  Vec2 whiteUv() const { return whiteUv_; }
  // Bumped each time the atlas starts over.
  int generation() const { return generation_; }
  // Bumped by every write to the texels, so that a picture drawn from them knows when it is stale.
  std::uint64_t writeCount() const { return writes_; }

 private:
  // Storage of `size_` texels a side, with nothing placed in it yet.
  void MakeStorage();
  void PlaceWhite();

  GLuint texture_ = 0;
  int size_ = kFirstSize;
  GlyphShelfPacker packer_{kFirstSize, kFirstSize};
  Vec2 whiteUv_{0.0f};
  int generation_ = 0;
  std::uint64_t writes_ = 0;
};

}  // namespace engine
