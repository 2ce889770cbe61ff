// The glyph atlas's packer: blocks never overlap, a full atlas says so, and Clear makes room again.
#include "engine/render/glyph_shelf_packer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct Block {
  glm::ivec2 at;
  glm::ivec2 size;
};

bool Overlap(const Block& a, const Block& b) {
  return a.at.x < b.at.x + b.size.x && b.at.x < a.at.x + a.size.x && a.at.y < b.at.y + b.size.y &&
         b.at.y < a.at.y + a.size.y;
}

TEST(GlyphShelfPacker, PlacesMixedBlocksInsideWithoutOverlapUntilFull) {
  GlyphShelfPacker packer(64, 64);
  std::vector<Block> placed;
  // Tall and short glyphs, as text of two sizes gives them.
  for (int i = 0;; ++i) {
    const glm::ivec2 size = i % 3 == 0 ? glm::ivec2(9, 20) : glm::ivec2(5, 7);
    const std::optional<glm::ivec2> at = packer.Place(size.x, size.y);
    if (!at) break;
    ASSERT_GE(at->x, 0);
    ASSERT_GE(at->y, 0);
    ASSERT_LE(at->x + size.x, 64);
    ASSERT_LE(at->y + size.y, 64);
    for (const Block& other : placed) ASSERT_FALSE(Overlap(other, {*at, size})) << "block " << i;
    placed.push_back({*at, size});
  }
  // Short glyphs share rows instead of each taking a tall one.
  EXPECT_GT(placed.size(), 30u);
  packer.Clear();
  EXPECT_EQ(packer.Place(64, 64), glm::ivec2(0, 0));
}

TEST(GlyphShelfPacker, RefusesEmptyAndOversizedBlocks) {
  GlyphShelfPacker packer(32, 32);
  EXPECT_FALSE(packer.Place(0, 5));
  EXPECT_FALSE(packer.Place(33, 5));
  EXPECT_FALSE(packer.Place(5, 33));
  EXPECT_TRUE(packer.Place(32, 32));
}

}  // namespace
}  // namespace engine
