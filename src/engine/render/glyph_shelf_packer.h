// GlyphShelfPacker: places glyph bitmaps in rows (shelves) of a fixed-size atlas, until it is full.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GlyphShelfPacker {
 public:
  GlyphShelfPacker(int width, int height) : width_(width), height_(height) {}

  // The bottom-left texel of a free `width` x `height` block, or none when the atlas has no room
  // left for it (Clear to start over).
  std::optional<glm::ivec2> Place(int width, int height);
  void Clear();

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  // A shelf is only opened for blocks this much shorter than it, so rows of small text are not
  // spent on tall glyphs' height.
  static bool FitsShelf(int height, int shelfHeight) { return height <= shelfHeight && height * 4 >= shelfHeight * 3; }

  struct Shelf {
    int y = 0;
    int height = 0;
    int usedWidth = 0;
  };

  int width_;
  int height_;
  int nextShelfY_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace engine
