// GlyphShelfPacker: places glyph bitmaps in rows (shelves) of a fixed-size atlas, until it is full.
#include "engine/render/glyph_shelf_packer.h"

namespace engine {

std::optional<glm::ivec2> GlyphShelfPacker::Place(int width, int height) {
  if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
  for (Shelf& shelf : shelves_) {
    if (!FitsShelf(height, shelf.height) || shelf.usedWidth + width > width_) continue;
    const glm::ivec2 at{shelf.usedWidth, shelf.y};
    shelf.usedWidth += width;
    return at;
  }
  if (nextShelfY_ + height > height_) return std::nullopt;
  shelves_.push_back({nextShelfY_, height, width});
  nextShelfY_ += height;
  return glm::ivec2{0, shelves_.back().y};
}

void GlyphShelfPacker::Clear() {
  shelves_.clear();
  nextShelfY_ = 0;
}

}  // namespace engine
